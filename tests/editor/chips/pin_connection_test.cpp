/*
 * Exercises the links between pins, which are kept at both ends: an output lists its childPins and
 * an input names one parentPin. The cases connect and disconnect pins directly, without stepping
 * the simulation, and compare both ends afterwards. Copying a chip and resetting its connections
 * is covered too, since a copy's pins still name the original's neighbours. The last cases run a
 * frame, because the pins get their scale and index when they start.
 */
#include "SimulationFixture.h"

namespace chipsmith {
namespace {

using circuit::MakeChip;

class PinConnection : public SimulationTest {
protected:
    Chip* a = MakeChip<Chip>(holder(), "A", 2, 2);
    Chip* b = MakeChip<Chip>(holder(), "B", 2, 2);
    // Read from a and b, so these two must stay declared after them: members are initialised in
    // the order of their declaration.
    Pin* out = a->outputPins[0];
    Pin* in = b->inputPins[0];
};

TEST_F(PinConnection, OnlyAnOutputAndAnInputConnectAndTheOutputBecomesTheParent) {
    struct Case {
        const char* name;
        Pin* first;
        Pin* second;
        bool connects;
    };
    const Case cases[] = {
        {"output, input", out, in, true},
        {"input, output", in, out, true},
        {"two inputs", a->inputPins[1], in, false},
        {"two outputs", out, b->outputPins[0], false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool viaTry : {false, true}) {
            // These four are all the pins the table uses. They are cut loose by hand before each
            // try, so a link made by one function cannot satisfy the checks for the other.
            for (Pin* p : {out, in, a->inputPins[1], b->outputPins[0]}) {
                p->childPins.clear();
                p->parentPin = nullptr;
            }
            EXPECT_EQ(Pin::IsValidConnection(c.first, c.second), c.connects);
            // TryConnect reports whether it connected. MakeConnection is called for the invalid
            // pairs as well and must leave both of their pins untouched.
            if (viaTry)
                EXPECT_EQ(Pin::TryConnect(c.first, c.second), c.connects);
            else
                Pin::MakeConnection(c.first, c.second);
            // The parent is found by pin type, not by argument position: for the pair "input,
            // output" the second pin is the parent and the first the child.
            Pin* parent = c.first->pinType == Pin::PinType::ChipOutput ? c.first : c.second;
            Pin* child = parent == c.first ? c.second : c.first;
            if (c.connects) {
                EXPECT_EQ(parent->childPins, std::vector<Pin*>{child});
                EXPECT_EQ(child->parentPin, parent);
            } else {
                EXPECT_TRUE(c.first->childPins.empty() && c.second->childPins.empty());
                EXPECT_EQ(c.first->parentPin, nullptr);
                EXPECT_EQ(c.second->parentPin, nullptr);
            }
        }
    }
}

TEST_F(PinConnection, ChildrenKeepTheOrderInWhichTheyWereConnected) {
    Pin::MakeConnection(out, b->inputPins[1]);
    // Passed input first on purpose: it must still be appended to out's list, in second place.
    Pin::MakeConnection(in, out);
    Pin::MakeConnection(out, a->inputPins[0]);
    EXPECT_EQ(out->childPins, (std::vector<Pin*>{b->inputPins[1], in, a->inputPins[0]}));
}

TEST_F(PinConnection, RemoveConnectionWorksInEitherArgumentOrder) {
    for (bool outputFirst : {true, false}) {
        SCOPED_TRACE(outputFirst ? "output first" : "input first");
        // This sibling is connected first and must survive, so the removal has to find its entry
        // by pin and not by position.
        Pin::MakeConnection(out, b->inputPins[1]);
        Pin::MakeConnection(out, in);
        if (outputFirst)
            Pin::RemoveConnection(out, in);
        else
            Pin::RemoveConnection(in, out);
        EXPECT_EQ(out->childPins, std::vector<Pin*>{b->inputPins[1]});
        EXPECT_EQ(in->parentPin, nullptr);
        // Takes away the remaining link so that the second round starts with an empty child list
        // again.
        Pin::RemoveConnection(out, b->inputPins[1]);
    }
}

TEST_F(PinConnection, RemovingAMissingConnectionOnlyClearsTheChildsParent) {
    Pin* other = b->outputPins[0];
    Pin::MakeConnection(other, in);
    Pin::MakeConnection(out, a->inputPins[0]);
    Pin::RemoveConnection(out, in);  // `in` hangs on `other`, not on `out`
    EXPECT_EQ(out->childPins, std::vector<Pin*>{a->inputPins[0]});
    // The child's parent is cleared without a check of who it was, so other still lists the pin
    // while the pin names no parent. Both ends are cleared when the real parent is passed.
    EXPECT_EQ(other->childPins, std::vector<Pin*>{in});
    EXPECT_EQ(in->parentPin, nullptr);
}

TEST_F(PinConnection, AnOutputPinHasAParentEvenWhenItDrivesNothing) {
    // For an output the answer follows from its type; an input needs a parentPin.
    EXPECT_TRUE(out->HasParent());
    EXPECT_FALSE(in->HasParent());
    Pin::MakeConnection(out, in);
    EXPECT_TRUE(in->HasParent());
}

TEST_F(PinConnection, ResetConnectionsOnACopyLeavesTheOriginalAndItsNeighboursConnected) {
    Chip* c = MakeChip<Chip>(holder(), "C", 2, 1);
    // a -> b -> c, and b's output also feeds a (a loop through b)
    Pin::MakeConnection(a->outputPins[0], b->inputPins[0]);
    Pin::MakeConnection(b->outputPins[0], c->inputPins[1]);
    Pin::MakeConnection(b->outputPins[0], a->inputPins[1]);

    Chip* copy = Instantiate(*b, holder());
    // The copy's pins still name b's neighbours.
    ASSERT_EQ(copy->inputPins[0]->parentPin, a->outputPins[0]);
    ASSERT_EQ(copy->outputPins[0]->childPins, (std::vector<Pin*>{c->inputPins[1], a->inputPins[1]}));

    copy->ResetConnections();
    for (Pin* p : copy->inputPins) EXPECT_EQ(p->parentPin, nullptr);
    for (Pin* p : copy->outputPins) EXPECT_TRUE(p->childPins.empty());
    // The neighbours never listed the copy, so its reset may clear its own pins but must not touch
    // what a, b and c hold for each other.
    EXPECT_EQ(a->outputPins[0]->childPins, std::vector<Pin*>{b->inputPins[0]});
    EXPECT_EQ(b->inputPins[0]->parentPin, a->outputPins[0]);
    EXPECT_EQ(b->outputPins[0]->childPins, (std::vector<Pin*>{c->inputPins[1], a->inputPins[1]}));
    EXPECT_EQ(c->inputPins[1]->parentPin, b->outputPins[0]);
    EXPECT_EQ(a->inputPins[1]->parentPin, b->outputPins[0]);
}

TEST_F(PinConnection, ResetConnectionsUnhooksAChipFromItsNeighbours) {
    Pin::MakeConnection(a->outputPins[0], b->inputPins[0]);
    Pin::MakeConnection(b->outputPins[1], a->inputPins[0]);
    b->ResetConnections();
    // Unlike a copy, b is known to its neighbours, so the reset has to reach over to a: a's output
    // loses its child and a's input loses its parent.
    EXPECT_TRUE(a->outputPins[0]->childPins.empty());
    EXPECT_EQ(b->inputPins[0]->parentPin, nullptr);
    EXPECT_EQ(a->inputPins[0]->parentPin, nullptr);
    EXPECT_TRUE(b->outputPins[1]->childPins.empty());
}

TEST_F(PinConnection, PinsShowHoverWithTheirOwnMaterialAndSize) {
    platform.Frame();  // pins start: their scale is set
    EXPECT_FLOAT_EQ(out->node().LocalScale().x, 0.215f);
    ASSERT_NE(out->material, nullptr);
    EXPECT_EQ(out->material->color, Color(0, 0, 0, 1));
    out->MouseEnter();
    // Hovering enlarges the pin by a tenth: 0.215 * 1.1 = 0.2365.
    EXPECT_FLOAT_EQ(out->node().LocalScale().x, 0.2365f);
    EXPECT_EQ(out->material->color, Color(0.7f, 0.7f, 0.7f, 1));
    EXPECT_EQ(in->material->color, Color(0, 0, 0, 1));  // materials are not shared
    out->MouseExit();
    EXPECT_FLOAT_EQ(out->node().LocalScale().x, 0.215f);
    EXPECT_EQ(out->material->color, Color(0, 0, 0, 1));
}

TEST_F(PinConnection, StartSetsThePinIndicesFromTheChipsLists) {
    // Swapped before the first frame, because the indices are set at start. Afterwards they must
    // match the places in the list, not the order in which the pins were built.
    std::swap(b->inputPins[0], b->inputPins[1]);
    platform.Frame();
    EXPECT_EQ(b->inputPins[0]->index, 0);
    EXPECT_EQ(b->inputPins[1]->index, 1);
    EXPECT_EQ(b->outputPins[1]->index, 1);
}

}  // namespace
}  // namespace chipsmith
