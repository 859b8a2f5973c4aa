#pragma once
// The line view of a log (CLogFile): the messages of one view level, one line each with its time
// stamp and text, following the newest message unless frozen, and staying on the message it
// showed when the level changes. Programs derive their log windows from it and offer the levels
// on their menus; a document tells its views of each message it logged with OnUpdate and a
// CLogHint. Created by name through its run-time class "CLogView".
#include "platform/base/ClassRegistry.h"
#include "platform/ipc/ThreadMessage.h"
#include "system/sysmaster/LogFile.h"
#include "system/sysmaster/widgets/LogHint.h"
#include "system/sysmaster/widgets/LogViewState.h"
#include "system/sysmaster/widgets/TextView.h"

class CLogView : public CTextView, public platform::Object {
    Q_OBJECT

public:
    // The column of the message text, in character widths.
    static constexpr int MessageColumn = 21;

    explicit CLogView(QWidget* parent = nullptr);
    ~CLogView() override;

    // The log shown (not owned); no repaint.
    void SetLogFile(CLogFile* log) { m_state.SetLogFile(log); }
    const CLogFile* GetLogFilePtr() const { return m_state.GetLogFile(); }

    // Level 4, not frozen, the font and its measures.
    virtual void OnInitialUpdate();
    void SetLogLevel(LOGLEVEL level);
    LOGLEVEL GetLogLevel() const { return m_state.GetLogLevel(); }
    BOOL CheckLogMsgLevel(LOGLEVEL level) const { return m_state.CheckLogMsgLevel(level); }
    void SetViewFreeze(BOOL freeze);
    BOOL GetViewFreeze() const { return m_state.GetViewFreeze(); }
    void ClearLogView();
    // A document's update: with a CLogHint, a hint number below 1 clears the view, any other
    // selects that line unless frozen or of a level the view does not follow; any other hint
    // repaints.
    virtual void OnUpdate(QObject* sender, LPARAM hintNumber, const platform::Object* hint);

    LONG GetLineCount() override;
    LONG GetSelectedLine() override { return m_state.GetSelectedLine(); }
    void SelectNextLine(BOOL next) override;
    void SelectLine(LONG line) override;
    void OnDrawLine(QPainter& painter, LONG line, int horizontalScroll, int y, BOOL selected) override;

protected:
    LogViewState m_state;
};
