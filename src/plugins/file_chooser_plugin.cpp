#include "file_chooser_plugin.h"

#include <QCoro/QCoroSignal>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

namespace veskora::plugins {

QCoro::Task<std::optional<engine::PickedFile>> DialogFileChooser::pickImageFile(QWidget* parent) {
    QPointer<QFileDialog> dialog = new QFileDialog(parent, QStringLiteral("Choose an image"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilter(QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp *.bmp)"));
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (result != QDialog::Accepted || !dialog)
        co_return std::nullopt;
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty())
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
