#pragma once
// The parameter editor's combo box whose drop-down list widens to show its longest entry: each
// entry added through AddString is measured in the default font, and the list is sized when it
// drops down (DropListWidth.h).
#include <QComboBox>

#include <cstdint>

class VazComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit VazComboBox(QWidget* parent = nullptr);

    // Measures and records the entry, then adds it; returns its index. A null text is added
    // without measuring.
    virtual int AddString(const char* text);
    void SetDropListWidth(int width) { dropListWidth_ = static_cast<std::uint32_t>(width); }
    std::uint32_t GetDropListWidth() const { return dropListWidth_; }
    int GetLongestEntry() const { return longestEntry_; }
    // The dropped width asked for when the list last dropped down (0: the box's own width).
    std::uint32_t GetDroppedWidth() const { return droppedWidth_; }

    void showPopup() override;

private:
    // Sizes the dropped list; called as the list drops down.
    void OnDropdown();

    std::uint32_t dropListWidth_ = 0;
    std::int32_t longestEntry_ = 0;
    std::uint32_t droppedWidth_ = 0;
};
