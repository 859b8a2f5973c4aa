#pragma once
// The small floating window that carries a program's "Display Options" sheet, with the sheet's
// working copy of the trace colour table and the four dye label texts. Closing it only hides it.
#include <QString>
#include <QWidget>
#include <memory>

#include "system/toolbelt/display/GraphicsInfoArray.h"

class COgramView;
class COptionProperty;

class CPropertyFrame : public QWidget {
    Q_OBJECT

public:
    explicit CPropertyFrame(bool enableQualityPage = false, QWidget* parent = nullptr);

    bool GetEnableQualityPage() const { return m_enableQualityPage; }
    void SetEnableQualityPage(bool on) { m_enableQualityPage = on; }
    void SetRulADefinedText(const QString& text) { m_dyeTexts[0] = text; }
    void SetKelCDefinedText(const QString& text) { m_dyeTexts[1] = text; }
    void SetVerGDefinedText(const QString& text) { m_dyeTexts[2] = text; }
    void SetGulTDefinedText(const QString& text) { m_dyeTexts[3] = text; }
    QString GetRulAText() const { return m_dyeTexts[0]; }
    QString GetKelCText() const { return m_dyeTexts[1]; }
    QString GetVerGText() const { return m_dyeTexts[2]; }
    QString GetGulTText() const { return m_dyeTexts[3]; }

    // Made with the frame; null only while it is being built.
    COptionProperty* GetModelessPropSheet() const { return m_sheet; }
    void UpdateGraphicsInfoArray(const CGraphicsInfoArray& table) { *m_table = table; }
    void GetGraphicsInfoArray(CGraphicsInfoArray& table) const { table = *m_table; }
    CGraphicsInfoArray* GetGraphicsInfoArrayPtr() { return m_table.get(); }
    void ReadActiveViewInfoToOption(COgramView* view);
    void EnableAllOptionPage(bool on);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_enableQualityPage;
    QString m_dyeTexts[4] = {"Rul", "Kel", "Ver", "Gul"};
    std::unique_ptr<CGraphicsInfoArray> m_table;
    COptionProperty* m_sheet = nullptr;
};
