#pragma once

namespace chipsmith {

class Workbench;
class Node;
class Simulation;
class TablePanel;
class TimingView;

struct TestingControls {
    TablePanel* tablePanel = nullptr;
    TimingView* timingView = nullptr;
};

// The workspace's ways of checking the circuit: the test table panel and the timing view, each
// opened and closed by its button on the left, below the edit control, under the interface root. Built before it
// becomes active.
TestingControls BuildTestingControls(Node& uiManager, Workbench& workbench, Simulation& simulation);

}  // namespace chipsmith
