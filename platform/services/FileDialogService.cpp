#include "services/FileDialogService.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace {

// "*.KVD" matches data.kvd too: file names on Linux keep their case, the patterns ignore it.
QString CaseFreePatterns(const std::string& patterns)
{
    QStringList all;
    for (const QString& pattern : QString::fromStdString(patterns).split(';', Qt::SkipEmptyParts)) {
        all << pattern.toLower();
        if (pattern.toUpper() != pattern.toLower()) {
            all << pattern.toUpper();
        }
    }
    return all.join(' ');
}

class QtFileDialogService final : public FileDialogService {
public:
    bool Run(FileDialogRequest& request) override
    {
        if (QApplication::instance() == nullptr) {
            return false;
        }
        QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                           QString::fromStdString(request.initialPath));
        QStringList filters;
        for (const auto& filter : request.filters) {
            filters << QString::fromStdString(filter.first) + " (" + CaseFreePatterns(filter.second) + ")";
        }
        dialog.setNameFilters(filters);
        dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        dialog.setFileMode(request.open && (request.flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                                               : QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, (request.flags & OFN_OVERWRITEPROMPT) == 0);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return false;
        }
        request.chosenPath = dialog.selectedFiles().front().toStdString();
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
