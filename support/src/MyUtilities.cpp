// Object lookup, anchoring tables, swaps and sorting, threads, geometry and screenshots.
#include "support/MyUtilities.h"

#include "platform/ScreenCapture.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/services/Services.h"

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

// ---- object lookup ---------------------------------------------------------------------------------

GameObject* MyUtilities::FindObjectInRoot(std::string_view name) {
    platform::World* world = platform::World::current();
    return world ? world->findRoot(name) : nullptr;
}

GameObject* MyUtilities::FindObjectInFirstLayer(const GameObject* root, std::string_view name) {
    return root ? root->findChild(name) : nullptr;
}

GameObject* MyUtilities::FindObjectInAllLayers(const GameObject* root, std::string_view name) {
    return root ? root->findDescendant(name) : nullptr;
}

// Walks a path such as "Menu/Panel/Close" one child at a time. A middle part that is not found is
// skipped and the search goes on from the object reached so far, so only the last part decides
// whether the result is null.
GameObject* MyUtilities::FindObject(const GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    // A leading slash would otherwise produce an empty first name to look up.
    if (path.starts_with('/')) path.remove_prefix(1);
    const GameObject* at = root;
    for (size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/')) {
        if (GameObject* next = at->findChild(path.substr(0, slash))) at = next;
        path.remove_prefix(slash + 1);
    }
    return FindObjectInFirstLayer(at, path);
}

std::vector<GameObject*> MyUtilities::FindActiveChildObjects(const GameObject* root) {
    std::vector<GameObject*> active;
    if (!root) return active;
    // Only the child's own active flag is asked, and children already on their way to destruction
    // are left out.
    for (GameObject* child : root->children())
        if (child->activeSelf() && !child->isDestroying()) active.push_back(child);
    return active;
}

// ---- anchoring -------------------------------------------------------------------------------------

namespace {
// Fractions of the parent's size. Where min and max are equal on an axis the rectangle hangs on a
// point; where they differ it stretches with the parent.
struct AnchorRange {
    Vec2 min, max;
};
// Indexed by the numeric value of EAnchorPreset, so rows and enumerators must keep the same order.
// Nine points come first, then three presets stretched along y, three stretched along x, and one
// stretched along both.
constexpr AnchorRange kAnchors[] = {
    {{0, 1}, {0, 1}},       {{0.5f, 1}, {0.5f, 1}},       {{1, 1}, {1, 1}},
    {{0, 0.5f}, {0, 0.5f}}, {{0.5f, 0.5f}, {0.5f, 0.5f}}, {{1, 0.5f}, {1, 0.5f}},
    {{0, 0}, {0, 0}},       {{0.5f, 0}, {0.5f, 0}},       {{1, 0}, {1, 0}},
    {{0, 0}, {0, 1}},       {{0.5f, 0}, {0.5f, 1}},       {{1, 0}, {1, 1}},
    {{0, 1}, {1, 1}},       {{0, 0.5f}, {1, 0.5f}},       {{0, 0}, {1, 0}},
    {{0, 0}, {1, 1}},
};
// Indexed by EAnchorPivot, in the same order as the nine point anchors above.
constexpr Vec2 kPivots[] = {{0, 1},    {0.5f, 1}, {1, 1},    {0, 0.5f}, {0.5f, 0.5f},
                            {1, 0.5f}, {0, 0},    {0.5f, 0}, {1, 0}};

const AnchorRange& anchorOf(MyUtilities::EAnchorPreset preset) {
    // A negative value turns into a huge unsigned index, so the single comparison below catches
    // both ends of the range and falls back to the centre.
    auto index = static_cast<size_t>(preset);
    return kAnchors[index < std::size(kAnchors)
                        ? index
                        : static_cast<size_t>(MyUtilities::EAnchorPreset::MiddleCenter)];
}
}  // namespace

Vec2 MyUtilities::AnchorMin(EAnchorPreset preset) {
    return anchorOf(preset).min;
}

Vec2 MyUtilities::AnchorMax(EAnchorPreset preset) {
    return anchorOf(preset).max;
}

Vec2 MyUtilities::Pivot(EAnchorPivot pivot) {
    auto index = static_cast<size_t>(pivot);
    return kPivots[index < std::size(kPivots) ? index : static_cast<size_t>(EAnchorPivot::MiddleCenter)];
}

void MyUtilities::Anchor(GameObject& rect, EAnchorPreset preset) {
    rect.setAnchors(AnchorMin(preset), AnchorMax(preset));
}

void MyUtilities::Anchor(GameObject& rect, EAnchorPivot pivot) {
    rect.setPivot(Pivot(pivot));
}

void MyUtilities::Anchor(GameObject& rect, EAnchorPreset preset, EAnchorPivot pivot) {
    // The layout is read, changed and written back whole, so the fields not named here keep their
    // values.
    platform::RectLayout layout = rect.rectLayout();
    layout.anchorMin = AnchorMin(preset);
    layout.anchorMax = AnchorMax(preset);
    layout.pivot = Pivot(pivot);
    rect.setRectLayout(layout);
}

void MyUtilities::Anchor(GameObject& rect, EAnchorPreset preset, EAnchorPivot pivot, float offsetX,
                         float offsetY) {
    Anchor(rect, preset, pivot);
    rect.setAnchoredPosition({offsetX, offsetY});
}

void MyUtilities::Anchor(GameObject& rect, EAnchorPreset preset, EAnchorPivot pivot, float offsetX,
                         float offsetY, float width, float height) {
    Anchor(rect, preset, pivot, offsetX, offsetY);
    // The size beyond what the anchors span of the parent, so that stretched presets get this size too.
    const GameObject* parent = rect.parent();
    Vec2 parentSize = parent ? parent->size() : Vec2();
    Vec2 span = AnchorMax(preset) - AnchorMin(preset);
    // In a parent 800 wide, a preset spanning the full width needs a delta of 300 - 800 = -500 to
    // end up 300 wide. A point preset spans nothing, so its delta is the width itself. Without a
    // parent the parent size counts as zero.
    rect.setSizeDelta({width - parentSize.x * span.x, height - parentSize.y * span.y});
}

void MyUtilities::Anchor(GameObject& rect, EAnchorPreset preset, EAnchorPivot pivot, Vec2 minOffset,
                         Vec2 maxOffset) {
    Anchor(rect, preset, pivot);
    // The offsets are two opposite corners, while the layout wants a size and the place of the
    // pivot. Corners (10, 20) and (110, 70) give the size (100, 50), and with a centred pivot the
    // position (60, 45).
    Vec2 size = maxOffset - minOffset;
    Vec2 at = Pivot(pivot);
    rect.setSizeDelta(size);
    rect.setAnchoredPosition({minOffset.x + size.x * at.x, minOffset.y + size.y * at.y});
}

void MyUtilities::Anchor(GameObject* object, EAnchorPreset preset, EAnchorPivot pivot, Vec2 minOffset,
                         Vec2 maxOffset) {
    // Null and objects without a rectangle are ignored, so callers may pass a lookup result
    // directly.
    if (object && object->hasRect()) Anchor(*object, preset, pivot, minOffset, maxOffset);
}

// ---- swaps and sorting -----------------------------------------------------------------------------

void MyUtilities::Swap(GameObject* a, GameObject* b) {
    if (!a || !b) return;
    Vec3 first = a->position();
    a->setPosition(b->position());
    b->setPosition(first);
}

namespace {
// Hoare partition around the range's first element. Recursing into the smaller side only keeps the
// stack shallow even for sorted input, the worst case of this pivot choice.
void quicksort(std::vector<int>& numbers, long low, long high) {
    while (low < high) {
        const int pivot = numbers[low];
        // Both indices start one step outside the range because each scan moves before it
        // compares.
        long i = low - 1, j = high + 1;
        while (true) {
            do
                ++i;
            while (numbers[i] < pivot);
            do
                --j;
            while (numbers[j] > pivot);
            // The range is now split: low..j holds nothing above the pivot and j + 1..high nothing
            // below it. With the first element as pivot, j ends below high, so both parts are
            // smaller than the range and the loop ends. For 3, 1, 2 the swap gives 2, 1, 3 and j
            // stops at 1, leaving the parts 2, 1 and 3.
            if (i >= j) break;
            std::swap(numbers[i], numbers[j]);
        }
        if (j - low < high - j) {
            quicksort(numbers, low, j);
            // The larger part is handled by the next turn of the loop instead of a call.
            low = j + 1;
        } else {
            quicksort(numbers, j + 1, high);
            high = j;
        }
    }
}
}  // namespace

void MyUtilities::Quicksort(std::vector<int>& numbers) {
    // Both bounds are inclusive, hence the size minus one.
    if (numbers.size() > 1) quicksort(numbers, 0, static_cast<long>(numbers.size()) - 1);
}

// ---- threads and geometry --------------------------------------------------------------------------

std::jthread MyUtilities::StartThread(std::function<void()> doJob, std::function<void()> callback) {
    // The callback runs on the new thread right after the job, not on the caller's thread, so it
    // must not touch data the caller uses without synchronisation. Destroying the returned jthread
    // joins it: a caller that drops the result waits until both functions are done. The lambda
    // takes no stop token, so a stop request does not cut the job short. An exception leaving
    // either function ends the program.
    return std::jthread([job = std::move(doJob), done = std::move(callback)] {
        if (job) job();
        if (done) done();
    });
}

namespace {
float cross(Vec2 edge, Vec2 toPoint) {
    // Positive when toPoint lies counterclockwise of the edge, with y pointing up: edge (1, 0) and
    // point (0, 1) give 1. Zero means the point is on the edge's line.
    return edge.x * toPoint.y - edge.y * toPoint.x;
}
// The corners must form a convex shape and run clockwise with y up, so that an inside point is
// never to the left of an edge. In the opposite order inside points are rejected. Points on the
// border count as inside.
bool insideConvex(const Vec2* corners, size_t count, Vec2 point) {
    for (size_t i = 0; i < count; ++i) {
        // The modulo joins the last corner back to the first and closes the outline.
        Vec2 start = corners[i], end = corners[(i + 1) % count];
        if (cross(end - start, point - start) > 0) return false;
    }
    return true;
}
}  // namespace

bool MyUtilities::CheckTriangleContainsPoint(Vec2 left, Vec2 mid, Vec2 right, Vec2 point) {
    const Vec2 corners[] = {left, mid, right};
    return insideConvex(corners, 3, point);
}

bool MyUtilities::CheckQuadrilateralContainsPoint(Vec2 upperLeft, Vec2 upperRight, Vec2 lowerRight,
                                                  Vec2 lowerLeft, Vec2 point) {
    const Vec2 corners[] = {upperLeft, upperRight, lowerRight, lowerLeft};
    return insideConvex(corners, 4, point);
}

Vec3 MyUtilities::RotatePointAroundPivot(Vec3 point, Vec3 pivot, Vec3 eulerDegrees) {
    // The rotations below turn about the origin, so the pivot is moved there first and added back
    // at the end.
    Vec3 p = point - pivot;
    auto rotate = [](float& u, float& v, float degrees) {
        const float radians = degrees * platform::kDegToRad;
        const float c = std::cos(radians), s = std::sin(radians);
        // Both results are computed from the old u and v before either is overwritten.
        const float nu = c * u - s * v, nv = s * u + c * v;
        u = nu;
        v = nv;
    };
    // The order z, x, y is part of the result, since rotations about different axes do not
    // commute. With the pivot at the origin and 90 degrees about both z and x, (1, 0, 0) goes to
    // (0, 1, 0) and then to (0, 0, 1).
    rotate(p.x, p.y, eulerDegrees.z);  // about z: x towards y
    rotate(p.y, p.z, eulerDegrees.x);  // about x: y towards z
    rotate(p.z, p.x, eulerDegrees.y);  // about y: z towards x
    return pivot + p;
}

// ---- screenshots -----------------------------------------------------------------------------------

std::filesystem::path MyUtilities::PersistentDataPath() {
    platform::World* world = platform::World::current();
    // Pictures go next to the preference file in use, which is why ScreenshotPath has to refuse
    // that file's name.
    if (world && world->preferences()) return world->preferences()->file().parent_path();
    return platform::Preferences::defaultDataDir();
}

namespace {
// The data folder's own files: the preference store (with its journal files and any kept unreadable
// copy) and the tester's service settings. A picture written over one of them would lose the player's data.
bool isDataFolderFile(std::string_view fileName) {
    // The match is on the prefix, so a picture whose name merely begins with the store's file name
    // is refused too.
    return fileName.starts_with(platform::Preferences::kFileName) ||
           fileName.find(".unreadable-") != std::string_view::npos ||
           fileName == platform::kAdsSettingsFile || fileName == platform::kRemoteConfigFile;
}
}  // namespace

// Writing and reading both pass through here, so a name refused for capture cannot be read back
// either. Two dots in a row are refused anywhere in the name, even in "a..b.png".
std::optional<std::filesystem::path> MyUtilities::ScreenshotPath(std::string_view fileName) {
    // A bare file name only: nothing may climb out of the data folder or into another one.
    if (fileName.empty() || fileName.find_first_of("/\\") != std::string_view::npos ||
        fileName.find("..") != std::string_view::npos || fileName.find('\0') != std::string_view::npos ||
        isDataFolderFile(fileName))
        return std::nullopt;
    return PersistentDataPath() / std::string(fileName);
}

bool MyUtilities::CaptureScreenshot(std::string_view fileName) {
    auto path = ScreenshotPath(fileName);
    if (!path) {
        platform::log::error(platform::log::message(
            "MyUtilities", "CaptureScreenshot", "Refused the file name \"" + std::string(fileName) + "\""));
        return false;
    }
    // Reading pixels back needs a renderer; the headless scene draws nothing.
    platform::World* world = platform::World::current();
    platform::ScreenCapture* capture = world ? world->screenCapture() : nullptr;
    if (!capture) {
        platform::log::error(platform::log::message("MyUtilities", "CaptureScreenshot",
                                                    "There is no rendered screen to capture"));
        return false;
    }
    // Logs the reason and returns false, so that each failing path below is a single return.
    auto failed = [&](const std::string& why) {
        platform::log::error(platform::log::message("MyUtilities", "CaptureScreenshot",
                                                    "Could not write \"" + path->string() + "\": " + why));
        return false;
    };
    // The picture goes into a new file of its own (created exclusively, so never through a link), which
    // then replaces the name: a link there is replaced rather than followed, and a failed write leaves
    // neither half a picture nor a spare file.
    std::string draft = (path->parent_path() / ("." + path->filename().string() + ".XXXXXX")).string();
    // mkstemp creates the file and writes the chosen letters over the six X's in draft, so draft
    // holds the real name from here on. The draft sits in the target's own folder, which keeps the
    // rename within one file system. The descriptor is not needed, as savePng is given the name.
    int descriptor = ::mkstemp(draft.data());
    if (descriptor < 0) return failed(std::strerror(errno));
    ::close(descriptor);
    std::string error;
    const bool saved = capture->savePng(draft, &error);
    std::error_code renameError;
    // Only a completely saved picture takes over the final name; until then an older picture there
    // stays as it was.
    if (saved) std::filesystem::rename(draft, *path, renameError);
    if (saved && !renameError) return true;
    // An error while removing the draft is dropped, so that the log names the failure that came
    // first.
    std::error_code ignored;
    std::filesystem::remove(draft, ignored);
    return failed(saved ? renameError.message() : error);
}

std::optional<std::vector<std::uint8_t>> MyUtilities::GetScreenshot(std::string_view fileName) {
    auto path = ScreenshotPath(fileName);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty vector; no value means the name was refused or the file could
    // not be opened.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// ---- smoothing -------------------------------------------------------------------------------------

float MyUtilities::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                              float deltaTime, float maxSpeed) {
    // Written as a negation so that a NaN step is caught as well. The velocity stays untouched.
    if (!(deltaTime > 0)) return current;
    // A shorter time would divide by (almost) nothing.
    smoothTime = std::max(0.0001f, smoothTime);
    // One step of a critically damped spring. From 0 towards 10 at rest, with a smooth time of 1,
    // a step of 0.1 and no effective speed limit, omega is 2, x is 0.2 and decay about 0.819. Then
    // temp is -2, the velocity becomes about 3.28 and the output about 0.17.
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // The spring's decay over the frame, e^-x, by a polynomial that stays accurate for the usual steps.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // The speed limit works by shortening the distance the spring sees: with a limit of 5 and a
    // smooth time of 1, a target 100 away is treated as one 5 away. maxSpeed must not be negative,
    // as clamp needs its lower bound below or equal to the upper.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = goal + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0.0f) == (output > target)) {
        // The test above covers both directions, a rise that ends above the target and a fall that
        // ends below it. Clearing the velocity lets the next call start from rest instead of
        // swinging on.
        output = target;
        currentVelocity = 0.0f;
    }
    return output;
}
