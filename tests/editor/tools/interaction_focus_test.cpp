/*
 * Covers two separate helpers of the editing tools: the passing of exclusive focus between
 * interaction handlers, and the nearest point on a line segment. For focus, four fake handlers
 * share one list; a request asks the present holder whether it will let go, and a willing holder
 * loses its flag before its FocusLost runs. The fakes write to a common journal, so tests can
 * check the notifications as well as the flags.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/tools/InteractionHandler.h"
#include "editor/tools/MathUtility.h"

namespace chipsmith {
namespace {

struct FocusJournal {
    std::vector<std::string> lines;
};

// A handler whose willingness to give focus away is set by the test. FocusLost notes whether
// hasFocus was already cleared when it ran.
class FakeHandler final : public InteractionHandler {
public:
    CHIPSMITH_CLONEABLE(FakeHandler)
    FakeHandler(std::string n = "", FocusJournal* j = nullptr) : name(std::move(n)), journal(j) {}
    std::string name;
    // Not owned, and it must be set before the handler can lose focus, because FocusLost writes
    // through it.
    FocusJournal* journal;
    // Set to false, this makes the handler refuse requests from others while it holds focus.
    bool releases = true;
    void OrderedUpdate() override {}
    bool CanReleaseFocus() override { return releases; }
    void FocusLost() override {
        journal->lines.push_back(name + (HasFocus() ? " lost (still flagged)" : " lost"));
    }
};

class Focus : public ::testing::Test {
protected:
    Focus() {
        // The order fixes the indices used with H: 0 is input, 1 output, 2 chips and 3 wires.
        for (const char* n : {"input", "output", "chips", "wires"}) handlers.push_back(std::make_unique<FakeHandler>(n, &journal));
        auto list = std::make_shared<HandlerList>();
        // The shared list holds plain pointers; the fixture's vector owns the handlers and keeps
        // them alive.
        for (auto& h : handlers) list->push_back(h.get());
        for (auto& h : handlers) h->InitAllHandlers(list);
    }
    FakeHandler& H(int i) { return *handlers[static_cast<size_t>(i)]; }
    // Counts flags rather than stopping at the first, so two holders at once would show up.
    int Holders() {
        int n = 0;
        for (auto& h : handlers) n += h->HasFocus();
        return n;
    }
    FocusJournal journal;
    std::vector<std::unique_ptr<FakeHandler>> handlers;
};

TEST_F(Focus, FirstRequestIsGrantedWithoutAnyFocusLost) {
    H(2).RequestFocus();
    EXPECT_TRUE(H(2).HasFocus());
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(Focus, RequestingAgainChangesNothing) {
    H(2).RequestFocus();
    H(2).RequestFocus();
    EXPECT_TRUE(H(2).HasFocus());
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(Focus, AWillingHolderIsClearedBeforeItsFocusLostRuns) {
    H(2).RequestFocus();
    H(3).RequestFocus();
    EXPECT_TRUE(H(3).HasFocus());
    EXPECT_FALSE(H(2).HasFocus());
    // The exact text matters: a flag still set during the call would have added "(still flagged)".
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"chips lost"}));
    EXPECT_EQ(Holders(), 1);
}

TEST_F(Focus, ARefusingHolderKeepsFocus) {
    H(2).RequestFocus();
    H(2).releases = false;  // e.g. chips are being dragged
    H(0).RequestFocus();
    EXPECT_FALSE(H(0).HasFocus());
    EXPECT_TRUE(H(2).HasFocus());
    // A refused request must not notify the holder either.
    EXPECT_TRUE(journal.lines.empty());
}

struct SegmentCase {
    Vec2 a, b, p, expected;
};

class ClosestPoint : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(ClosestPoint, OnSegment) {
    const auto& c = GetParam();
    // In the inside case, (2, 0) projects onto the segment to (2, 2) at 4 / 8 = 0.5 of its length,
    // giving (1, 1). Fractions outside 0 to 1 end at the nearer endpoint, and a segment without
    // length has no fraction, so its one point is expected.
    Vec2 r = MathUtility::ClosestPointOnLineSegment(c.a, c.b, c.p);
    EXPECT_NEAR(r.x, c.expected.x, 1e-6);
    EXPECT_NEAR(r.y, c.expected.y, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosestPoint,
                         ::testing::Values(SegmentCase{{1, 1}, {1, 1}, {5, 5}, {1, 1}},    // no length: a
                                           SegmentCase{{0, 0}, {2, 0}, {5, 3}, {2, 0}},    // beyond b
                                           SegmentCase{{0, 0}, {2, 0}, {-4, 1}, {0, 0}},   // before a
                                           SegmentCase{{0, 0}, {2, 2}, {2, 0}, {1, 1}},    // inside
                                           SegmentCase{{0, 0}, {0, 4}, {3, 4}, {0, 4}}));  // exactly at b

}  // namespace
}  // namespace chipsmith
