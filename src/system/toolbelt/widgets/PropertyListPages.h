#pragma once
// The two read-only list pages of the object properties sheet: the locus tags of an object
// (template 11031, "Locus Tags") and its note shown line by line (template 11019, "Note"). The
// sheet fills the member before the page is shown; OnInitDialog shows it.
#include <QWidget>

#include <string>
#include <vector>

class QListWidget;

class LocusTagPage : public QWidget {
    Q_OBJECT

public:
    explicit LocusTagPage(QWidget* parent = nullptr);
    void OnInitDialog();

    std::vector<std::string> m_Texts;

private:
    QListWidget* list_;
};

class CNotesPage : public QWidget {
    Q_OBJECT

public:
    explicit CNotesPage(QWidget* parent = nullptr);
    void OnInitDialog();

    std::string m_strNote;

private:
    QListWidget* list_;
};

// The lines of a note: a line ends at a carriage return or line feed, and a run of them counts as
// one end, so empty lines in between are not shown; a last line without an end counts when not
// empty. Lines longer than 2047 characters go on in the next line.
std::vector<std::string> NoteLines(const std::string& note);
