#pragma once

#include <QColor>
#include <QImage>

// Icons the program draws itself rather than taking from the icon theme:
// they carry digits, arrows or the program's own marks that no theme has.

// Colour of box 1..5 (box 5 the entry box); black for other numbers.
QColor boxColour(int box);

// A rounded square in the box's colour with the box digit, size x size.
QImage drawBoxDigitIcon(int box, int size);
// Learning direction: 1 "1 -> 2", 2 "2 -> 1", 3 mixed (arrows both ways).
QImage drawDirectionIcon(int direction, int size);
// A speech bubble with the digit of language 1 or 2.
QImage drawLanguageIcon(int language, int size);
// The "[X]" mark learners put into comments.
QImage drawMarkingIcon(int size);
// The program logo of the start page: a card box and the program's name.
QImage drawProgramLogo(int width, int height);
