#include "GameWindows.h"

namespace dlazko {

GameWindows::GameWindows()
{
    Form1.attachWindows(&Form2, &AboutBox, &Form3, &Form4);
    Form2.attachWindows(&Form1, &Form4);
    Form4.show();
}

}  // namespace dlazko
