// Modify, capture, help, about and the web pages.
#include "app/Unit1.h"

// Not built yet: these commands come with their own windows; until then
// they do nothing.
void TIconConverter::suiButton2Click() {}
void TIconConverter::suiButton4Click() {}
void TIconConverter::suiButton5Click() {}
void TIconConverter::suiButton7Click() {}
void TIconConverter::BitBtn1Click() {}
void TIconConverter::Label2Click() {}
