/*
 * Turns a file request into a modal Qt dialog and writes the choice back into the same request.
 * Run builds one filter text for each name and pattern pair and keeps their order, because the
 * index it reports comes from looking up the selected text in that list. The chosen fields change
 * only after OK.
 */
#include "services/FileDialogService.h"

#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>
#include <QStringList>

namespace {

// "*.KVD" matches data.kvd too: file names on Linux keep their case, the patterns ignore it.
QString CaseFreePatterns(const std::string& patterns)
{
    QStringList all;
    for (const QString& pattern : QString::fromStdString(patterns).split(';', Qt::SkipEmptyParts)) {
        all << pattern.toLower();
        // A pattern without letters, such as *.*, is the same in both cases and is listed once;
        // "*.KVD;*.*" becomes "*.kvd *.KVD *.*".
        if (pattern.toUpper() != pattern.toLower()) {
            all << pattern.toUpper();
        }
    }
    return all.join(' ');
}

QStringList PatternList(const QString& patterns)
{
    return patterns.toLower().split(QRegularExpression("[; ]"), Qt::SkipEmptyParts);
}

// The filter's name with its patterns once: a name that ends in its own patterns, as "Data Files
// (*.KVD)" does, loses them for the case-free list.
QString NameFilter(const std::string& name, const std::string& patterns)
{
    QString shown = QString::fromStdString(name).trimmed();
    const int open = shown.lastIndexOf('(');
    // Both lists are lower-cased and split alike, so case and separators don't matter but order
    // does. "Data Files (*.KVD)" with "*.KVD" becomes "Data Files (*.kvd *.KVD)"; a name ending in
    // other brackets keeps them.
    if (open >= 0 && shown.endsWith(')') &&
        PatternList(shown.mid(open + 1, shown.size() - open - 2)) == PatternList(QString::fromStdString(patterns))) {
        shown = shown.left(open).trimmed();
    }
    return shown + " (" + CaseFreePatterns(patterns) + ")";
}

class QtFileDialogService final : public FileDialogService {
public:
    bool Run(FileDialogRequest& request) override
    {
        // A widget needs a QApplication; without one the caller gets the same answer as for
        // Cancel.
        if (QApplication::instance() == nullptr) {
            return false;
        }
        QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                           QString::fromStdString(request.initialPath));
        QStringList filters;
        for (const auto& filter : request.filters) {
            filters << NameFilter(filter.first, filter.second);
        }
        dialog.setNameFilters(filters);
        dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(request.open && (request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                               : QFileDialog::AnyFile);
        // The Qt option is the reverse of the flag: it is switched on when no overwrite prompt was
        // asked for.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, (request.flags & OFN_OVERWRITEPROMPT) == 0);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return false;
        }
        request.chosenPath = dialog.selectedFiles().front().toStdString();
        // indexOf counts from 0 and the request from 1. Two filters with identical texts both
        // report the first one's index.
        request.chosenFilter = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
        return true;
    }
};

QtFileDialogService qtService;

} // namespace

ServiceSlot<FileDialogService>& FileDialogServiceSlot()
{
    static ServiceSlot<FileDialogService> slot(&qtService);
    return slot;
}
