/*
 * Turns each SetData form into one SetCommon call: the forms that take a close action also ask for
 * the close button, the title and body form asks for neither.
 */
#include "MyTrellisPopup0Button.h"

void MyTrellisPopup0Button::SetData(const std::string& title, const std::string& body, Action actionClose) {
    SetCommon(title, body, true, std::move(actionClose));
}

void MyTrellisPopup0Button::SetData(const std::string& title, const std::string& body) {
    SetCommon(title, body, false, nullptr);
}

void MyTrellisPopup0Button::SetData(const std::string& body, Action actionClose) {
    SetCommon("", body, true, std::move(actionClose));
}

void MyTrellisPopup0Button::OnTrellisInit() {
    MyTrellisPopup::OnTrellisInit();
    FindCommonWidgets(false);
}
