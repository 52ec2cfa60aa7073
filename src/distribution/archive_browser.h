#pragma once
// The drive, folder and file boxes of the archive browser: the drive box lists
// the drives (mounted volumes) of the computer, the folder box the opened
// folder's path and its sub-folders (a double click opens one), and the file box
// the files of a folder that match a pattern such as "*.prf". Each raises
// Change when what it shows changes, and the file box Click when a file is
// chosen. Nothing here writes to the disc.

#include <QString>
#include <QStringList>

#include "platform/controls.h"

class QComboBox;
class QListWidget;
class QListWidgetItem;

// Drive box: the roots of the mounted volumes.
class DriveListBox : public Control {
    Q_OBJECT
public:
    explicit DriveListBox(QWidget *parent = nullptr);
    // The chosen drive's root ("/" or "C:/").
    QString drive() const { return drive_; }
    // Chooses the drive holding `path` (added when not listed); raises Change.
    void setDrive(const QString &path);
    QStringList drives() const;
    // Colours of the box itself, written as &H00BBGGRR&.
    void setColours(quint32 back, quint32 fore);

signals:
    void Change();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void fill();
    QComboBox *combo_;
    QString drive_;
    bool filling_ = false;
};

// Folder box: the path from the root to the opened folder, then its sub-folders.
class DirListBox : public Control {
    Q_OBJECT
public:
    explicit DirListBox(QWidget *parent = nullptr);
    QString path() const { return path_; }
    // Opens the folder; false (and nothing changes) when it cannot be read.
    bool setPath(const QString &path);
    // Entries as shown (folder names), and opening one by its index.
    int listCount() const;
    QString entry(int index) const;
    bool openEntry(int index);
    void setColours(quint32 back, quint32 fore);

signals:
    void Change();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void fill();
    QListWidget *list_;
    QString path_;
    QStringList entryPaths_;
};

// File box: the files of a folder that match the pattern, sorted by name.
class FileListBox : public Control {
    Q_OBJECT
public:
    explicit FileListBox(QWidget *parent = nullptr);
    QString path() const { return path_; }
    void setPath(const QString &folder);
    QString pattern() const { return pattern_; }
    void setPattern(const QString &pattern);
    int listCount() const;
    QString list(int index) const;
    // The chosen file's name (without the folder), or empty.
    QString fileName() const;
    // Chooses the file at index as a user's click does, raising Click.
    void chooseFile(int index);
    void setColours(quint32 back, quint32 fore);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void fill();
    QListWidget *list_;
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
};
