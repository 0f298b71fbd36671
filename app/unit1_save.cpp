// The save commands: ICO, PNG and BMP, from the save button and its menu.
#include "app/Unit1.h"

// Not built yet: the save commands come next; until then these do nothing.
void TIconConverter::suiButton3Click() {}
void TIconConverter::SaveasICON1Click() {}
void TIconConverter::SaveasPNG1Click() {}
void TIconConverter::SaveasBMP1Click() {}
