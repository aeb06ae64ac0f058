#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "import/fuentes/OutsideSource.h"
#include "platform/ClsAccesoDatos.h"

namespace trelvada::importacion {

// The connection texts recorded for each kind of source. They name the reader only: the file is
// always opened from its path, never from a text.
namespace cadena {
inline const QString kTexto = QStringLiteral("Lector=Texto;Separador=Automatico;Encabezado=Si;");
inline const QString kSqlite = QStringLiteral("Lector=SQLite;SoloLectura=Si;");
inline const QString kXls = QStringLiteral("Lector=Excel97;Encabezado=Si;Forma=1;");
inline const QString kXlsOtra = QStringLiteral("Lector=Excel97;Encabezado=Si;Forma=2;");
inline const QString kDbf = QStringLiteral("Lector=dBase;");
inline const QString kMdb = QStringLiteral("Lector=Access;SoloLectura=Si;");
}  // namespace cadena

// The program-wide connection to the outside statement source, apart from the database
// connection: the outside-source window opens it on the chosen file and closes it after each of
// its operations; the statement import opens it again and reads the account's SELECT through it.
class ConexionOrigen {
  public:
    // 1 when open, 0 when closed.
    int State() const { return origen_ ? 1 : 0; }
    bool abierta() const { return origen_ != nullptr; }

    // Opens the file by its extension, closing first what was open; with `vista`, only while the
    // file still has that footprint (the one the person previewed). A failure leaves its reason in
    // the error list; an accepted open may leave warnings there (native number 0).
    bool Open(const QString& ruta, const std::optional<HuellaArchivo>& vista = std::nullopt);
    void Close() { origen_.reset(); }
    // The file of the last Open.
    const QString& ruta() const { return ruta_; }
    // The footprint of that file as it was read; nothing when the connection is closed.
    std::optional<HuellaArchivo> huella() const {
        return origen_ ? origen_->huellaLeida() : std::optional<HuellaArchivo>();
    }

    const QList<ErrorBase>& Errores() const { return errores_; }

    // The source's tables and views. Throws ErrorTrelvada when the connection is closed.
    QStringList Tablas() const;
    // A forward-only read of `sentencia` (one read-only statement). Throws ErrorTrelvada when the
    // connection is closed or the source refuses the statement.
    RecordsetOrigen AbrirRecordset(const QString& sentencia) const;

    std::shared_ptr<OutsideSource> origen() const { return origen_; }

  private:
    std::shared_ptr<OutsideSource> origen_;
    QList<ErrorBase> errores_;
    QString ruta_;
};

}  // namespace trelvada::importacion
