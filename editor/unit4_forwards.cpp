// The window's handlers under their form names, each forwarding to the
// controller of its page.
#include "editor/Unit4.h"

// --- Size page ----------------------------------------------------------------
platform::Expected<void> TIconEditor::InitImagesClick() { return size_.InitImagesClick(); }
// The background is the caller's choice for this one build, so it is handed on as an argument.
void TIconEditor::BuildPreviewBitmap(platform::ColorRef background) { size_.BuildPreviewBitmap(background); }
void TIconEditor::DrawSizePreview() { size_.DrawSizePreview(); }
void TIconEditor::BuildWorkingImages() { size_.BuildWorkingImages(); }
void TIconEditor::TabSheet1Show() { size_.TabSheet1Show(); }
void TIconEditor::TrackBar1Change() { size_.TrackBar1Change(); }
void TIconEditor::TrackBar2Change() { size_.TrackBar2Change(); }
void TIconEditor::cbWeqHClick() { size_.cbWeqHClick(); }
void TIconEditor::ComboBox1Change() { size_.ComboBox1Change(); }
// The answer goes back to the caller, which has to know whether the typed character may enter the
// size box.
bool TIconEditor::ComboBox1KeyPress(char key) { return size_.ComboBox1KeyPress(key); }
void TIconEditor::cbStretchClick() { size_.cbStretchClick(); }
void TIconEditor::cbSmoothClick() { size_.cbSmoothClick(); }
void TIconEditor::cbRemoveTransClick() { size_.cbRemoveTransClick(); }
void TIconEditor::Image1MouseDown(int X, int Y) { size_.Image1MouseDown(X, Y); }
void TIconEditor::Image1MouseUp(int X, int Y) { size_.Image1MouseUp(X, Y); }
void TIconEditor::Image1DblClick() { size_.Image1DblClick(); }
void TIconEditor::Label2MouseUp() { size_.Label2MouseUp(); }
void TIconEditor::BitBtn1Click() { size_.BitBtn1Click(); }

// --- Transparency page --------------------------------------------------------
void TIconEditor::ApplyTransparentColour() { transparency_.ApplyTransparentColour(); }
// Brings the caption and status line up to date and nothing else; the page's pictures are prepared
// earlier, by the controller's takeResizedPicture.
void TIconEditor::TabSheet2Show() { transparency_.TabSheet2Show(); }
// Besides switching the colour controls, turning the box on moves the mouse pointer to the
// picture's top left corner, by way of Label9Click.
void TIconEditor::CheckBox1Click() { transparency_.CheckBox1Click(); }
void TIconEditor::Label9Click() { transparency_.Label9Click(); }
// X and Y are relative to Image2, which shows the picture pixel for pixel, so the controller uses
// them as picture coordinates without converting.
void TIconEditor::Image2MouseMove(int X, int Y) { transparency_.Image2MouseMove(X, Y); }
// No position is needed: the controller asks the host where the pointer is and reads the screen
// there.
void TIconEditor::Image2MouseUp() { transparency_.Image2MouseUp(); }
// The new similarity is not passed on; the controller reads it from the slider when it works out
// the icon again.
void TIconEditor::TrackBar5Change() { transparency_.TrackBar5Change(); }
void TIconEditor::BitBtn4Click() { transparency_.BitBtn4Click(); }
void TIconEditor::BitBtn2Click() { transparency_.BitBtn2Click(); }
// Changes the key and the swatch but leaves the icon as it is. Code that sets a key from here
// calls ApplyTransparentColour afterwards.
void TIconEditor::setKeyColour(platform::ColorRef colour) { transparency_.setKeyColour(colour); }

// --- Pixel page ---------------------------------------------------------------
void TIconEditor::TabSheet4Show() { pixel_.TabSheet4Show(); }
void TIconEditor::ComboBox3Change() { pixel_.ComboBox3Change(); }
// The zoom is given by the caller and passed through as it is.
void TIconEditor::DrawEditView(float z) { pixel_.DrawEditView(z); }
void TIconEditor::SBFill2Click() { pixel_.SBFill2Click(); }
void TIconEditor::SBFill1Click() { pixel_.SBFill1Click(); }
void TIconEditor::SBPenClick() { pixel_.SBPenClick(); }
void TIconEditor::TBPenSizeChange() { pixel_.TBPenSizeChange(); }
void TIconEditor::TBAllowanceChange() { pixel_.TBAllowanceChange(); }
// The result is handed back so that the caller can tell a key that was used from one that was not.
bool TIconEditor::IVfocusKeyDown(int key) { return pixel_.IVfocusKeyDown(key); }
void TIconEditor::Image7MouseDown(int X, int Y) { pixel_.Image7MouseDown(X, Y); }
void TIconEditor::Image7MouseMove(int X, int Y) { pixel_.Image7MouseMove(X, Y); }
void TIconEditor::Image7MouseUp() { pixel_.Image7MouseUp(); }
void TIconEditor::Shape44MouseUp() { pixel_.Shape44MouseUp(); }
void TIconEditor::tbColorAlphaChange() { pixel_.tbColorAlphaChange(); }
void TIconEditor::Image8MouseDown() { pixel_.Image8MouseDown(); }
void TIconEditor::Image8MouseMove() { pixel_.Image8MouseMove(); }
void TIconEditor::Image8MouseUp() { pixel_.Image8MouseUp(); }
void TIconEditor::TransImageClick() { pixel_.TransImageClick(); }
void TIconEditor::BitBtn7Click() { pixel_.BitBtn7Click(); }
void TIconEditor::BitBtn6Click() { pixel_.BitBtn6Click(); }

// --- Depth page ---------------------------------------------------------------
void TIconEditor::TabSheet3Show() { depth_.TabSheet3Show(); }
void TIconEditor::ComboBox2Change() { depth_.ComboBox2Change(); }
void TIconEditor::cbRemovealphaClick() { depth_.cbRemovealphaClick(); }
void TIconEditor::TBAlphaChange() { depth_.TBAlphaChange(); }
void TIconEditor::BitBtn5Click() { depth_.BitBtn5Click(); }
void TIconEditor::BitBtn3Click() { depth_.BitBtn3Click(); }
