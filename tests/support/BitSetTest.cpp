/*
 * Checks bit sets of 8, 16 and 32 bits: first that single bits and fields are stored and read in
 * place, then that misuse throws std::out_of_range with an exact message and leaves the value
 * alone. A field is named by its first and last bit, both included, counted from the lowest bit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "support/MyBitSet.h"

namespace {

// The message a call throws, or "" when it throws nothing.
std::string thrown(const std::function<void()>& call) {
    // Only out_of_range is turned into text; an exception of another type escapes and fails the
    // test.
    try {
        call();
    } catch (const std::out_of_range& error) {
        return error.what();
    }
    return "";
}

}  // namespace

TEST(MyBitSetTest, FieldsAreStoredAndReadWithoutTouchingOtherBits) {
    MyBitSet16 bits;
    bits.Value(0xF00F);
    // Bits 4 to 7 are the second hex digit from the right: 9 shifted up by 4 is 0x90, so 0xF00F
    // becomes 0xF09F.
    bits.SetValueOfBits(4, 7, 9);
    EXPECT_EQ(bits.Value(), 0xF09F);
    EXPECT_EQ(bits.GetValueOfBits(4, 7), 9);
    bits.SetValueOfBits(4, 7, 0);
    EXPECT_EQ(bits.Value(), 0xF00F);

    MyBitSet32 wide;
    // This field has 31 bits, one below the refused 32. Shifted up by one it gives 0xFFFFFFFE; bit
    // 0 stays clear, so bits 0 to 3 read back as 1110, which is 0xE.
    wide.SetValueOfBits(1, 31, 0x7FFFFFFF);
    EXPECT_EQ(wide.Value(), 0xFFFFFFFEu);
    EXPECT_EQ(wide.GetValueOfBits(1, 31), 0x7FFFFFFFu);
    EXPECT_EQ(wide.GetValueOfBits(0, 3), 0xEu);

    MyBitSet8 small;
    small.SetValueOfBit(0, true);
    small.SetValueOfBit(7, true);
    EXPECT_EQ(small.Value(), 0x81);
    EXPECT_TRUE(small.GetValueOfBit(7));
    EXPECT_FALSE(small.GetValueOfBit(6));
    small.SetValueOfBit(7, false);
    EXPECT_EQ(small.Value(), 0x01);
    small.Reset();
    EXPECT_EQ(small.Value(), 0);
    EXPECT_EQ(MyBitSet8::NUM_BIT, 8);
    EXPECT_EQ(MyBitSet32::NUM_BIT, 32);
}

TEST(MyBitSetTest, MisuseThrowsItsMessageAndChangesNothing) {
    MyBitSet8 bits;
    // With all bits set, a bit cleared before the throw would show in the check after each case.
    bits.Value(0xFF);
    // A field to write must have 2 to 7 bits here. Bits 0 to 2 hold at most 7, so 8 is refused.
    // Bits 5 to 9 are five bits and pass the count check; the refusal comes from the single-bit
    // setter, whose name the message carries.
    const struct {
        const char* what;
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {"bit index past the end", [&] { bits.SetValueOfBit(8, false); },
         "[MyBitSet8] SetValueOfBit(): Index out of range"},
        {"bit read past the end", [&] { (void)bits.GetValueOfBit(8); },
         "[MyBitSet8] GetValueOfBit(): Index out of range"},
        {"a field of one bit", [&] { bits.SetValueOfBits(3, 3, 1); },
         "[MyBitSet8] SetValueOfBits(): Number of bits less than or equals 1"},
        {"a field over the whole set", [&] { bits.SetValueOfBits(0, 7, 0); },
         "[MyBitSet8] SetValueOfBits(): Number of bits greater than or equals 8"},
        {"a reversed field wraps round to a huge count", [&] { bits.SetValueOfBits(5, 3, 0); },
         "[MyBitSet8] SetValueOfBits(): Number of bits greater than or equals 8"},
        {"a value wider than the field", [&] { bits.SetValueOfBits(0, 2, 8); },
         "[MyBitSet8] SetValueOfBits(): Value out of range"},
        {"a field running past the end is refused before any bit clears",
         [&] { bits.SetValueOfBits(5, 9, 3); }, "[MyBitSet8] SetValueOfBit(): Index out of range"},
        {"a single bit read as a field", [&] { (void)bits.GetValueOfBits(3, 3); },
         "[MyBitSet8] GetValueOfBits(): fromIndex greater than or equals toIndex"},
        {"a field read past the end", [&] { (void)bits.GetValueOfBits(2, 8); },
         "[MyBitSet8] GetValueOfBits(): Index out of range"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(thrown(test.call), test.message);
        EXPECT_EQ(bits.Value(), 0xFF);
    }
    MyBitSet32 wide;
    EXPECT_EQ(thrown([&] { wide.SetValueOfBits(0, 31, 1); }),
              "[MyBitSet32] SetValueOfBits(): Number of bits greater than or equals 32");
    MyBitSet16 middle;
    EXPECT_EQ(thrown([&] { (void)middle.GetValueOfBits(0, 16); }),
              "[MyBitSet16] GetValueOfBits(): Index out of range");
}
