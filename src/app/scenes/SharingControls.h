#pragma once

namespace chipsmith {

class ChipDelete;
class ChipImporter;
class Node;
class Workbench;

struct SharingControls {
    ChipImporter* importer = nullptr;
    ChipDelete* chipDelete = nullptr;
};

// The workspace's ways of moving chips between projects and removing them: the importer and the
// chip deletion on the workbench's node, the import control and the two confirmation dialogs under
// the interface root. Built before either node becomes active; the importer works through
// `workbench`.
SharingControls BuildSharingControls(Node& uiManager, Node& workbenchNode, Workbench& workbench);

}  // namespace chipsmith
