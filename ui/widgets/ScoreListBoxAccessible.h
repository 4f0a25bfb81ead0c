#pragma once

namespace dlazko {

class ScoreListBox;

// The score list as a screen reader sees it: a list whose children are its
// rows, each named by its entry, selectable by its "toggle" action.

// Makes Qt describe every score list this way. Call it in the list's constructor.
void useScoreListBoxAccessible();
// Tell a screen reader that the rows were replaced, that keyboard focus
// moved to a row, and that the selection moved from one row to another
// (-1: none), in the order an item view tells them.
void notifyScoreListReset(ScoreListBox* list);
void notifyScoreListFocus(ScoreListBox* list, int row);
void notifyScoreListSelection(ScoreListBox* list, int unselected, int selected);

}  // namespace dlazko
