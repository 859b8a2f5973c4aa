#pragma once
// The "Display Options" sheet: seven pages that change how the active trace view looks. It
// reads the active view into its pages and, on Apply or OK, writes them back or asks the
// program to spread them to every view. What the program's main window answered to messages
// 2125 to 2133 are signals here, carrying copies; an empty optional stands for a null.
#include <QCheckBox>
#include <QMetaType>
#include <QPushButton>
#include <QTabWidget>
#include <functional>
#include <optional>

#include "sequencing/graphics/GraphicsTypes.h"
#include "sequencing/graphics/PlotParameters.h"
#include "system/toolbelt/display/GraphicsInfoArray.h"

class CAxisPage;
class COgramView;
class COptionPage;
class CPropertyFrame;
class CQualityPage;

class COptionProperty : public QWidget {
    Q_OBJECT

public:
    enum PageIndex { TitlePage, XAxisPage, YAxisPage, ColorPage, DyePage, CurrentPage, QualityPageIndex };

    // The frame (may be null) tells whether the sheet has a quality page.
    explicit COptionProperty(CPropertyFrame* frame, QWidget* parent = nullptr);

    // The active view of the program's active frame (null: none).
    using ActiveViewProvider = std::function<COgramView*()>;
    void SetActiveViewProvider(ActiveViewProvider provider) { m_activeViewProvider = std::move(provider); }
    COgramView* ActiveView() const { return m_activeView; }
    CPropertyFrame* Frame() const { return m_frame; }

    void InitPropertyPages();
    void SetPageDataFromView(COgramView* view);
    void ReadActiveViewInfoToPages(COgramView* view);
    void SetEnableAllOptionPage(bool on);
    bool GetEnableAllOptionPage() const { return m_enableAll; }
    void SetAppType(GraphicsAppType type) { m_appType = type; }
    bool IsValidRange_X_Y() const { return m_validRange; }
    void EnableApply(bool on) { m_apply->setEnabled(on); }

    int PageCount() const { return m_tabs->count(); }
    COptionPage* Page(int index) const;
    CAxisPage* AxisPage(bool x) const;
    void ShowPage(int index) { m_tabs->setCurrentIndex(index); }
    QTabWidget* Tabs() const { return m_tabs; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* ApplyButton() const { return m_apply; }
    QCheckBox* SaveCustomized() const { return m_saveCustomized; }
    QCheckBox* SaveNow() const { return m_saveNow; }

    void OnApply();
    void OnOK();
    void OnCancel();

signals:
    // 2125: OK; save at once when saveNow, the colour table when it is to be kept.
    void optionsAccepted(bool saveNow, std::optional<CGraphicsInfoArray> table);
    // 2126: the receiver fills the frame's colour table before the signal returns.
    void colorTableWanted();
    // 2129: axis 0 x, 1 y; the parameters with "Apply to All", else empty. A copy of parameters
    // does not carry its view type, so the view type that selects the panes comes beside it.
    void axisApplyToAll(int axis, std::optional<CPlotParameters> parameters, int viewType);
    // 2130
    void dyeMaskToAll(int mask);
    // 2131: page 3 (colours, with the table) or 5 (currents).
    void pageToAllPanes(int page, std::optional<CGraphicsInfoArray> table);
    // 2133
    void xAutoScaleToAll(int value);
    // The frame is to close (the sheet stays alive for the next use).
    void closeRequested();

private:
    void AddPage(COptionPage* page, const QString& caption);
    void ActivePageChanged(int index);
    // Writes the page's colours into the frame's table; true when an entry changed.
    void TakeColors(COptionPage& page);

    CPropertyFrame* m_frame;
    QTabWidget* m_tabs;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_apply;
    QPushButton* m_help;
    QCheckBox* m_saveCustomized;
    QCheckBox* m_saveNow;
    CQualityPage* m_qualityPage = nullptr;
    bool m_colorTableChanged = false;
    bool m_enableAll = true;
    bool m_validRange = true;
    COgramView* m_activeView = nullptr;
    GraphicsAppType m_appType = GRAPHICS_ANALYSIS;
    ActiveViewProvider m_activeViewProvider;
};

Q_DECLARE_METATYPE(std::optional<CGraphicsInfoArray>)
Q_DECLARE_METATYPE(std::optional<CPlotParameters>)
