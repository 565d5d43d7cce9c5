#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// Packed bit fields of 8, 16 or 32 bits; bit 0 is the least significant. A field is 2 to N - 1 bits
// wide. Misuse throws std::out_of_range with a message of the framework's form, and then nothing has
// changed: these are the only classes of the framework that throw.
template <class TValue, unsigned NumBit>
class MyBitSet {
  public:
    static constexpr std::uint8_t NUM_BIT = NumBit;

    TValue Value() const { return mValue; }
    void Value(TValue value) { mValue = value; }
    void Reset() { mValue = 0; }

    void SetValueOfBit(std::uint8_t index, bool value) {
        if (index >= NUM_BIT) fail("SetValueOfBit(): Index out of range");
        const TValue mask = static_cast<TValue>(TValue{1} << index);
        mValue = static_cast<TValue>(value ? mValue | mask : mValue & ~mask);
    }
    bool GetValueOfBit(std::uint8_t index) const {
        if (index >= NUM_BIT) fail("GetValueOfBit(): Index out of range");
        return (mValue >> index) & 1u;
    }

    // Stores value in bits fromIndex ... toIndex.
    void SetValueOfBits(std::uint8_t fromIndex, std::uint8_t toIndex, TValue value) {
        const auto count = static_cast<std::uint8_t>(toIndex - fromIndex + 1);
        if (count <= 1) fail("SetValueOfBits(): Number of bits less than or equals 1");
        if (count >= NUM_BIT)
            fail("SetValueOfBits(): Number of bits greater than or equals " + std::to_string(NumBit));
        if (static_cast<std::uint64_t>(value) > (std::uint64_t{1} << count) - 1)
            fail("SetValueOfBits(): Value out of range");
        // The whole range is checked before any bit changes.
        if (toIndex >= NUM_BIT) fail("SetValueOfBit(): Index out of range");
        const auto field = static_cast<TValue>(((std::uint64_t{1} << count) - 1) << fromIndex);
        mValue = static_cast<TValue>((mValue & ~field) | static_cast<TValue>(value << fromIndex));
    }
    // Bits fromIndex ... toIndex as an unsigned number.
    TValue GetValueOfBits(std::uint8_t fromIndex, std::uint8_t toIndex) const {
        if (fromIndex >= toIndex) fail("GetValueOfBits(): fromIndex greater than or equals toIndex");
        if (toIndex >= NUM_BIT) fail("GetValueOfBits(): Index out of range");
        const auto count = static_cast<std::uint8_t>(toIndex - fromIndex + 1);
        const auto raised = static_cast<TValue>(mValue << (NUM_BIT - 1 - toIndex));
        return static_cast<TValue>(raised >> (NUM_BIT - count));
    }

  private:
    static const char* className() {
        if constexpr (NumBit == 8)
            return "MyBitSet8";
        else if constexpr (NumBit == 16)
            return "MyBitSet16";
        else
            return "MyBitSet32";
    }
    [[noreturn]] static void fail(const std::string& tail) {
        throw std::out_of_range(std::string("[") + className() + "] " + tail);
    }

    TValue mValue = 0;
};

using MyBitSet8 = MyBitSet<std::uint8_t, 8>;
using MyBitSet16 = MyBitSet<std::uint16_t, 16>;
using MyBitSet32 = MyBitSet<std::uint32_t, 32>;
