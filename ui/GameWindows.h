#pragma once

#include "About.h"
#include "Dlazko1.h"
#include "DlazObr.h"
#include "DlazkoS.h"
#include "Navod.h"

namespace dlazko {

// The game's five windows, created in this order and alive for the whole run;
// the first is the main window.
struct GameWindows {
    GameWindows();

    TForm1 Form1;
    TForm2 Form2;
    TAboutBox AboutBox;
    TForm3 Form3;
    TForm4 Form4;
};

}  // namespace dlazko
