#pragma once
// A message box object: the formatting constructors show the box at once and keep the button the
// user chose; the default constructor shows nothing until Show. Boxes go through the process's
// prompter (platform/ui/Prompter.h). Formats follow the suite's printf rules (platform::Format);
// a text made from a format keeps at most 4095 characters.
#include <string>
#include <type_traits>

#include "platform/base/Format.h"
#include "platform/base/WinTypes.h"

class CWnd; // the owner window of the user interface

class CPromptBox {
public:
    static constexpr const char* DefaultCaption = "Vedirazo";
    static constexpr std::size_t TextCapacity = 4095;

    CPromptBox() = default;
    // Shows format filled with args under caption (the default caption when null) with style.
    template <typename... Args>
    CPromptBox(CWnd* parent, const char* format, const char* caption, UINT style, const Args&... args)
        : m_style(style), m_caption(caption ? caption : DefaultCaption), m_owner(parent)
    {
        SetText(format, args...);
        Show();
    }
    // Shows format filled with args with OK under the default caption. (A null first argument
    // means no parent window: the constructor above.)
    template <typename Text, typename... Args>
        requires(std::is_convertible_v<const Text&, const char*> && !std::is_null_pointer_v<Text>)
    explicit CPromptBox(const Text& format, const Args&... args)
    {
        SetText(static_cast<const char*>(format), args...);
        Show();
    }

    void SetCaption(const char* caption) { m_caption = caption ? caption : ""; }
    // Sets (on) or clears the MB_ bits.
    void SetStyle(UINT bits, BOOL on) { m_style = on ? (m_style | bits) : (m_style & ~bits); }
    void SetOwner(CWnd* owner) { m_owner = owner; }
    void SetText(const char* text) { m_text = text ? text : ""; }
    template <typename... Args>
    void SetText(const char* format, const Args&... args)
    {
        if constexpr (sizeof...(Args) == 0) {
            SetText(format);
        } else {
            m_text = format ? platform::Format(format, args...) : std::string();
        }
        if (m_text.size() > TextCapacity) {
            m_text.resize(TextCapacity);
        }
    }

    // Shows the box; the chosen button's id is kept and returned.
    int Show();

    int GetResult() const { return m_result; }
    UINT GetStyle() const { return m_style; }
    const std::string& GetCaption() const { return m_caption; }
    const std::string& GetText() const { return m_text; }
    CWnd* GetOwner() const { return m_owner; }

private:
    int m_result = 0;
    UINT m_style = 0; // MB_OK
    std::string m_caption = DefaultCaption;
    std::string m_text;
    CWnd* m_owner = nullptr;
};
