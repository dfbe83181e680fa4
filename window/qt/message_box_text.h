#pragma once

// What a screen reader hears of a message box's text.

class QMessageBox;

namespace kalkuron {

// The box's text labels the row of its buttons, so a screen reader says it
// with the button in focus: "alert Blad", then "Złe dane,wpisz ponownie dane
// !!! panel, OK button". Said as loose text of the box, as Qt leaves it, the
// text is lost twice over: Orca 48 reads no loose text of fewer than three
// words ("Autor: Belwarek"), and when it handles the key that opened the box
// only after the box is up, as on a busy machine, it speaks the box and then
// cuts itself short for that key. The focus on OK comes later than that key,
// so it is heard. Labelling the row, the text is no longer loose, and is
// heard once. Call before the box is shown.
void LabelButtonsWithText(QMessageBox& box);

}  // namespace kalkuron
