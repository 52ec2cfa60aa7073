/*
 * Three list controls read the disc through Qt and hold what was chosen as a path with forward
 * slashes. Each box has a fill() that rebuilds its rows from the disc, and the drive and folder
 * boxes store their new state before raising Change, so a receiver can read it at once. Nothing
 * here links the boxes to one another: their owner has to carry a new drive to the folder box and
 * a new folder to the file box.
 */
#include "distribution/archive_browser.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QStorageInfo>

#include "platform/msgbox.h"
#include "platform/twips.h"

namespace {

// One spelling for each path, so that paths can be compared as plain strings: "/data/../x/"
// becomes "/x". Only a root keeps its closing slash.
QString normalised(const QString &path) {
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

// Pseudo file systems are no drives a user keeps files on.
bool isUserVolume(const QStorageInfo &v) {
    static const QStringList skip = {
        "tmpfs",     "devtmpfs",   "proc",    "sysfs",       "cgroup", "cgroup2", "devpts",
        "mqueue",    "securityfs", "debugfs", "tracefs",     "pstore", "bpf",     "autofs",
        "hugetlbfs", "configfs",   "fusectl", "binfmt_misc", "nsfs",   "squashfs"};
    // The type is tested as well as readiness, because a pseudo file system also counts as ready.
    return v.isValid() && v.isReady() && !skip.contains(QString::fromLatin1(v.fileSystemType()));
}

// The longest mounted root that holds the path wins: with "/" and "/media/usb" mounted,
// "/media/usb/a" gives "/media/usb". Volumes are not filtered here, so the result may be a root
// that the drive box does not list.
QString rootOf(const QString &path) {
    QString best;
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        const QString root = normalised(v.rootPath());
        // The added slash makes the match end at a folder name; without it "/media/usb2/a" would
        // count as inside "/media/usb".
        const bool inside =
            path == root || root == "/" || path.startsWith(root.endsWith('/') ? root : root + '/');
        if (inside && root.size() > best.size())
            best = root;
    }
    return best.isEmpty() ? QDir(path).rootPath() : best;
}

void styleList(QListWidget *l) {
    l->setFrameShape(QFrame::Box);
    l->setUniformItemSizes(true);
}

// Lists draw with Base and Text, the closed combo box may draw with Button and ButtonText, so
// every pair is set.
void paint(QWidget *w, quint32 back, quint32 fore) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, vbColor(back));
    p.setColor(QPalette::Window, vbColor(back));
    p.setColor(QPalette::Button, vbColor(back));
    p.setColor(QPalette::Text, vbColor(fore));
    p.setColor(QPalette::WindowText, vbColor(fore));
    p.setColor(QPalette::ButtonText, vbColor(fore));
    w->setPalette(p);
}

} // namespace

// ------------------------------------------------------------------- drives

DriveListBox::DriveListBox(QWidget *parent) : Control(parent), combo_(new QComboBox(this)) {
    // Filling leaves drive_ empty; it gets a value from setDrive or from the user's choice.
    fill();
    connect(combo_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Changes made by the code run under filling_ and must not pass for a user's choice; an
        // index below 0 means that no entry is current.
        if (filling_ || i < 0)
            return;
        const QString chosen = combo_->itemData(i).toString();
        if (!QDir(chosen).isReadable()) {
            msgBox(QStringLiteral("The drive %1 is not ready.").arg(chosen),
                   QStringLiteral("Archive"));
            // The box goes back to the drive still in force, under the flag so that this handler
            // does not run on it again.
            filling_ = true;
            combo_->setCurrentIndex(combo_->findData(drive_));
            filling_ = false;
            return;
        }
        drive_ = chosen;
        emit Change();
    });
}

// Both sources can name the same root, "/" for instance; they are normalised first so that
// removeDuplicates sees equal strings.
void DriveListBox::fill() {
    filling_ = true;
    combo_->clear();
    QStringList roots;
    for (const QFileInfo &d : QDir::drives())
        roots << normalised(d.absoluteFilePath());
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes())
        if (isUserVolume(v))
            roots << normalised(v.rootPath());
    roots.removeDuplicates();
    roots.sort();
    for (const QString &r : roots)
        combo_->addItem(r, r);
    filling_ = false;
}

void DriveListBox::setColours(quint32 back, quint32 fore) {
    setBackColor(back);
    setForeColor(fore);
    paint(combo_, back, fore);
}

// Read from the box itself, so a root added by setDrive is included.
QStringList DriveListBox::drives() const {
    QStringList out;
    for (int i = 0; i < combo_->count(); ++i)
        out << combo_->itemData(i).toString();
    return out;
}

// Unlike a user's choice, this does not test whether the drive can be read. Change is raised only
// when the root differs from the one before.
void DriveListBox::setDrive(const QString &path) {
    const QString root = rootOf(normalised(QFileInfo(path).absoluteFilePath()));
    int i = combo_->findData(root);
    if (i < 0) {
        filling_ = true;
        combo_->addItem(root, root);
        filling_ = false;
        i = combo_->count() - 1;
    }
    // Compared before drive_ is overwritten; the combo box's own signal is muted below, so this
    // decides alone whether Change goes out.
    const bool same = root == drive_;
    drive_ = root;
    filling_ = true;
    combo_->setCurrentIndex(i);
    filling_ = false;
    if (!same)
        emit Change();
}

void DriveListBox::resizeEvent(QResizeEvent *) {
    combo_->setGeometry(rect());
}

// ------------------------------------------------------------------ folders

DirListBox::DirListBox(QWidget *parent) : Control(parent), list_(new QListWidget(this)) {
    styleList(list_);
    // Only the row number is handed on: opening a folder clears the list, which deletes the item.
    connect(list_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *it) { openEntry(list_->row(it)); });
}

bool DirListBox::setPath(const QString &path) {
    const QString p = normalised(QFileInfo(path).absoluteFilePath());
    QDir d(p);
    if (!d.exists() || !d.isReadable())
        return false;
    // Opening the folder already open succeeds without a refill or a Change, which also ends a
    // loop of boxes setting each other.
    if (p == path_)
        return true;
    path_ = p;
    fill();
    emit Change();
    return true;
}

// Row i of the list and entryPaths_[i] must name the same folder, so both are cleared and extended
// together. For "/a/b" with a sub-folder "c" the rows are "/", "a", "b" and "c", indented by 0, 2,
// 4 and 6 blanks.
void DirListBox::fill() {
    list_->clear();
    entryPaths_.clear();
    // The opened folder's ancestors, each a step further in, then its own
    // sub-folders one step further still.
    QStringList chain;
    // Climbs from the opened folder and prepends, so the root ends up first; it also stops where a
    // parent cannot be entered.
    for (QDir d(path_);;) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    int depth = 0;
    for (const QString &p : chain) {
        // A root has no file name, so its whole path is shown.
        const QString name = QDir(p).isRoot() ? p : QFileInfo(p).fileName();
        list_->addItem(QString(depth * 2, ' ') + QStringLiteral("\u25BE ") + name);
        entryPaths_ << p;
        ++depth;
    }
    const QFileInfoList subs =
        QDir(path_).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &s : subs) {
        list_->addItem(QString(depth * 2, ' ') + QStringLiteral("\u25B8 ") + s.fileName());
        entryPaths_ << s.absoluteFilePath();
    }
    // The last of the chain is the opened folder itself, row 2 in the example above.
    list_->setCurrentRow(int(chain.size()) - 1);
}

void DirListBox::setColours(quint32 back, quint32 fore) {
    setBackColor(back);
    setForeColor(fore);
    paint(list_, back, fore);
}

int DirListBox::listCount() const {
    return int(entryPaths_.size());
}

QString DirListBox::entry(int index) const {
    return index >= 0 && index < entryPaths_.size() ? entryPaths_[index] : QString();
}

bool DirListBox::openEntry(int index) {
    // A copy, since a successful setPath clears entryPaths_. It is empty for an index out of
    // range.
    const QString p = entry(index);
    if (p.isEmpty())
        return false;
    if (!setPath(p)) {
        msgBox(QStringLiteral("The folder %1 cannot be opened.").arg(p), QStringLiteral("Archive"));
        return false;
    }
    return true;
}

void DirListBox::resizeEvent(QResizeEvent *) {
    list_->setGeometry(rect());
}

// -------------------------------------------------------------------- files

FileListBox::FileListBox(QWidget *parent) : Control(parent), list_(new QListWidget(this)) {
    styleList(list_);
    // A double click can raise Click more than once, so receivers must bear repeats.
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem *) { emit Click(); });
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem *) { emit Click(); });
}

// The folder is not checked, and the list is read afresh even when the path is unchanged.
void FileListBox::setPath(const QString &folder) {
    path_ = normalised(QFileInfo(folder).absoluteFilePath());
    fill();
}

void FileListBox::setPattern(const QString &pattern) {
    pattern_ = pattern;
    fill();
}

void FileListBox::fill() {
    list_->clear();
    // An empty path would make QDir read the current directory; until a folder is set, a new
    // pattern is merely stored.
    if (path_.isEmpty())
        return;
    QDir d(path_);
    const QFileInfoList files =
        d.entryInfoList(QStringList{pattern_}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &f : files)
        list_->addItem(f.fileName());
}

void FileListBox::setColours(quint32 back, quint32 fore) {
    setBackColor(back);
    setForeColor(fore);
    paint(list_, back, fore);
}

int FileListBox::listCount() const {
    return list_->count();
}

// item() gives null for a row that does not exist, so fileName() is empty when nothing is chosen,
// as after a refill.
QString FileListBox::list(int index) const {
    const QListWidgetItem *it = list_->item(index);
    return it ? it->text() : QString();
}

QString FileListBox::fileName() const {
    return list(list_->currentRow());
}

void FileListBox::chooseFile(int index) {
    if (index < 0 || index >= list_->count())
        return;
    list_->setCurrentRow(index);
    // Setting the row does not count as a click in the list, so the signal is raised by hand.
    emit Click();
}

void FileListBox::resizeEvent(QResizeEvent *) {
    list_->setGeometry(rect());
}
