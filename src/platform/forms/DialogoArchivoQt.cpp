#include "platform/forms/DialogoArchivoQt.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

namespace trelvada {

namespace {

// Icons and type names from the name and the stat data only. The dialog's model asks it from its
// own thread; QMimeDatabase may be used from any thread.
class IconosPorNombre : public QFileIconProvider {
  public:
    IconosPorNombre() { setOptions(DontUseCustomDirectoryIcons); }

    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override {
        return QFileIconProvider::icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& info) const override {
        if (!info.isFile()) return QFileIconProvider::type(info);
        const QMimeType tipo = mime_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        return tipo.comment().isEmpty() ? tipo.name() : tipo.comment();
    }

  private:
    QMimeDatabase mime_;
};

}  // namespace

std::unique_ptr<QFileDialog> crearDialogoArchivo(QWidget* padre, const QString& titulo,
                                                 const QString& carpeta, const QString& filtro,
                                                 QFileDialog::AcceptMode modo) {
    // One for the program's life: the model's thread may still be asking it while a dialog closes.
    static IconosPorNombre iconos;
    auto d = std::make_unique<QFileDialog>(padre, titulo, carpeta, filtro);
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setOption(QFileDialog::DontUseCustomDirectoryIcons);
    d->setIconProvider(&iconos);
    d->setAcceptMode(modo);
    d->setFileMode(modo == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    return d;
}

}  // namespace trelvada
