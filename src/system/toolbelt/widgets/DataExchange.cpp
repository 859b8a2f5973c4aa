#include "system/toolbelt/widgets/DataExchange.h"

#include "platform/base/StringTable.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"
#include "system/toolbelt/sequence/DDXReal.h"

#include <QLineEdit>

namespace {

// A library resource table may give the message its own wording; this is the standard one.
constexpr const char* DefaultParseRealText = "Please enter a number.";

template <typename Real, typename Shown>
void ExchangeReal(CDataExchange* exchange, QLineEdit* field, Real& value, Shown shown)
{
    if (exchange == nullptr || field == nullptr || exchange->Failed()) {
        return;
    }
    if (!exchange->m_bSaveAndValidate) {
        field->setText(QString::fromStdString(DDX_RealToText(static_cast<double>(value), shown)));
        return;
    }
    const std::string text = field->text().toStdString();
    if (!DDX_TextToReal(text, value)) {
        exchange->Fail(field, ParseRealMessage());
    }
}

} // namespace

void CDataExchange::Fail(QLineEdit* field, const std::string& text)
{
    failed_ = true;
    if (!text.empty()) {
        platform::CurrentPrompter().MessageBox(text, std::string(), MB_OK | MB_ICONEXCLAMATION);
    }
    if (field != nullptr) {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    }
}

std::string ParseRealMessage()
{
    return platform::LoadString(AFX_IDP_PARSE_REAL).value_or(DefaultParseRealText);
}

void DDX_Float(CDataExchange* exchange, QLineEdit* field, float& value, int decimals)
{
    ExchangeReal(exchange, field, value, decimals);
}

void DDX_Double(CDataExchange* exchange, QLineEdit* field, double& value, int decimals)
{
    ExchangeReal(exchange, field, value, decimals);
}

void DDX_Float(CDataExchange* exchange, QLineEdit* field, float& value, std::string_view format)
{
    ExchangeReal(exchange, field, value, format);
}

void DDX_Double(CDataExchange* exchange, QLineEdit* field, double& value, std::string_view format)
{
    ExchangeReal(exchange, field, value, format);
}

void DDX_Text(CDataExchange* exchange, QLineEdit* field, std::string& value)
{
    if (exchange == nullptr || field == nullptr || exchange->Failed()) {
        return;
    }
    if (exchange->m_bSaveAndValidate) {
        value = field->text().toStdString();
    } else {
        field->setText(QString::fromStdString(value));
    }
}
