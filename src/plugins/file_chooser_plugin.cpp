#include "file_chooser_plugin.h"

#include <QCoro/QCoroSignal>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

namespace veskora::plugins {

QCoro::Task<std::optional<engine::PickedFile>> DialogFileChooser::pickImageFile(QWidget* parent) {
    // Not deleted on close: the awaited answer arrives through a queued call addressed to the
    // dialog, which a delete-on-close would drop, leaving the caller waiting for good.
    QPointer<QFileDialog> dialog = new QFileDialog(parent, QStringLiteral("Choose an image"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp *.bmp)"));
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    const QStringList files = dialog ? dialog->selectedFiles() : QStringList();
    if (dialog)
        dialog->deleteLater();
    if (result != QDialog::Accepted || files.isEmpty())
        co_return std::nullopt;
    QFile f(files.first());
    if (f.size() > kMaxBytes || !f.open(QIODevice::ReadOnly))
        co_return std::nullopt;
    engine::PickedFile picked{QFileInfo(f.fileName()).fileName(), f.readAll()};
    co_return picked;
}

void FileChooserPlugin::registerWithRegistrar(engine::PluginRegistrar* registrar) {
    registrar->publish(std::shared_ptr<engine::FileChooser>(std::make_shared<DialogFileChooser>()));
}

} // namespace veskora::plugins
