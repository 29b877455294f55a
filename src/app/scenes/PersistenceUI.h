#pragma once

namespace chipsmith {

class ChipReopener;
class EditQuestion;
class ErrorNotice;
class QuitQuestion;
class ReplaceQuestion;
class Node;

// The workspace controls of saved chips, under the interface root: the "Edit" button that
// reopens a chip file, and the message box that shows what went wrong while loading, saving or
// reopening (hidden until there is something to say).
ErrorNotice* BuildPersistenceUI(Node& uiManager, ChipReopener& reopener);
// The hidden question "Quit without saving the workspace?" with Quit and Stay, over the error
// notice.
QuitQuestion* BuildQuitQuestion(Node& uiManager);
// The hidden question Done asks about a name the project has already: Replace, Rename, Cancel.
ReplaceQuestion* BuildReplaceQuestion(Node& uiManager);
// The hidden question Edit chip asks while the workspace holds a circuit.
EditQuestion* BuildEditQuestion(Node& uiManager);

}  // namespace chipsmith
