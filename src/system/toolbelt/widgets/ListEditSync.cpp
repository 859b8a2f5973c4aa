#include "system/toolbelt/widgets/ListEditSync.h"

#include <QLineEdit>
#include <QListWidget>

namespace {

// Raises the busy count for one change the pair makes itself.
class BusyScope {
public:
    explicit BusyScope(int& count) : count_(count) { ++count_; }
    ~BusyScope() { --count_; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& count_;
};

} // namespace

std::string ListEditText(const std::string& text, bool trim, int maxLength)
{
    std::string result = text;
    if (trim) {
        const std::size_t last = result.find_last_not_of(" \t\n\v\f\r");
        result.erase(last == std::string::npos ? 0 : last + 1);
        const std::size_t first = result.find_first_not_of(" \r\t\n\b");
        result.erase(0, first == std::string::npos ? result.size() : first);
    }
    if (maxLength >= 0 && static_cast<std::size_t>(maxLength) < result.size()) {
        result.resize(static_cast<std::size_t>(maxLength));
    }
    return result;
}

CListEditSync::CListEditSync(QWidget* dialog) : QObject(dialog), dialog_(dialog)
{
}

CListEditSync& CListEditSync::Attach(QLineEdit* edit, QListWidget* list)
{
    if (dialog_ == nullptr || edit == nullptr) {
        return *this;
    }
    edit_ = edit;
    list_ = list;
    connect(edit, &QLineEdit::textChanged, this, &CListEditSync::OnEditChanged);
    if (list != nullptr) {
        connect(list, &QListWidget::currentRowChanged, this, &CListEditSync::OnListSelectionChanged);
    }
    return *this;
}

CListEditSync& CListEditSync::SetEditText(const char* text)
{
    if (edit_ != nullptr) {
        edit_->setText(QString::fromUtf8(text != nullptr ? text : ""));
        edit_->selectAll();
    }
    return *this;
}

std::string CListEditSync::GetEditText(bool trim, int maxLength) const
{
    return ListEditText(edit_ != nullptr ? edit_->text().toStdString() : std::string(), trim, maxLength);
}

bool CListEditSync::IsEditEmpty() const
{
    return GetEditText(true, -1).empty();
}

CListEditSync& CListEditSync::AddString(const char* text)
{
    if (list_ != nullptr) {
        list_->addItem(QString::fromUtf8(text != nullptr ? text : ""));
    }
    return *this;
}

void CListEditSync::OnEditChanged()
{
    if (busy_ > 0 || list_ == nullptr) {
        return;
    }
    const BusyScope busy(busy_);
    list_->setCurrentRow(-1);
    list_->clearSelection();
}

void CListEditSync::OnListSelectionChanged()
{
    if (busy_ > 0 || list_ == nullptr || edit_ == nullptr) {
        return;
    }
    const BusyScope busy(busy_);
    const QListWidgetItem* item = list_->currentItem();
    if (item != nullptr) {
        edit_->setText(item->text());
    }
}
