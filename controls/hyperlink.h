#pragma once
// A static text control that acts as a web link: link colours and an underlined font, a hand pointer,
// and opening its target with the shell on a click or the Space key. Its font and size follow the
// page's when the display scale changes.
#include <string>

#include "controls/link_style.h"
#include "framework/window/static_control.h"
#include "framework/window/subclassed_control.h"

class CHyperLink : public SubclassedControl<StaticControl> {
public:
    CHyperLink() = default;
    // Deletes the link font and destroys the hand cursor that every link shares.
    ~CHyperLink() override;

    void ActivateLink();
    // The shell's result, or the fallback's; above 32 is success. Only web targets are opened.
    virtual INT_PTR OpenUrl(const std::string& target, int show);
    void ReportLinkError(int code);

    bool OnReflectedColour(HDC dc, LRESULT& brush) override;

    bool focused = false;
    bool hover = false;
    bool visited = false;
    uint32_t style = kDefaultLinkStyle;
    HFONT linkFont = nullptr;
    std::string url;

protected:
    // The attach steps: target and text, link font and size, hand cursor.
    void PreSubclass() override;
    bool OnControlMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void MakeLinkFont(HFONT font);
    bool TakeFont(HFONT font, LRESULT& result);
    void FitToText();
    static void LoadHandCursor();
    void Repaint();

    void OnLButtonDown(UINT keys, POINT at);
    void OnLButtonDblClk(UINT keys, POINT at);
    void OnLButtonUp(UINT keys, POINT at);
    bool OnKeyDown(UINT key);
    LRESULT OnNcHitTest(WPARAM, LPARAM);
    void OnMouseMove(UINT keys, POINT at);
    LRESULT OnCaptureChanged(WPARAM, LPARAM newCapture);
    bool OnSetCursor(HWND window, UINT hitTest, UINT mouseMessage);
    void OnKillFocus(HWND gainer);
    void OnSetFocus(HWND loser);
    LRESULT OnScaleChanged(WPARAM, LPARAM);

    // Set by the second press of a double click, whose release then opens nothing.
    bool releaseEndsDoubleClick = false;
    static HCURSOR handCursor;
};
