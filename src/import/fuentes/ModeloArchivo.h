#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "core/Sesion.h"
#include "import/fuentes/ConexionOrigen.h"
#include "import/fuentes/GeneradorSelect.h"
#include "import/fuentes/OutsideSource.h"

namespace trelvada::importacion {

// Keys of the outside-source settings: "Trelvada_" + account + suffix, in the order they are
// written.
namespace sufijo {
inline const QString kArchivo = QStringLiteral("_Arch");
inline const QString kConexion = QStringLiteral("_ccon");
inline const QString kSqlPrevia = QStringLiteral("_sqlprevia");
inline const QString kSql = QStringLiteral("_sql");
inline const QString kTabla = QStringLiteral("_tabla");
inline const std::array<QString, kCamposOrigen> kCampos{
    QStringLiteral("_Fecha"),  QStringLiteral("_Vencimiento"), QStringLiteral("_Tipo"),
    QStringLiteral("_Numero"), QStringLiteral("_Importe"),     QStringLiteral("_Concepto"),
    QStringLiteral("_Debe"),   QStringLiteral("_Haber")};
}  // namespace sufijo

QString claveOrigen(const QString& cuenta, const QString& sufijo);

// The SELECT the import runs for an account: the "_sql" entry's value, or its long text when the
// value is blank.
QString SentenciaDeCuenta(core::Sesion& sesion, const QString& cuenta);

// The tables of a source that its table box lists: sheets (names with "$") of a workbook, every
// table but the "MSys" ones of an Access file, all of any other source.
QStringList filtrarTablas(OutsideSource::Tipo tipo, const QStringList& nombres);

// An editable combo box: its text and its list.
struct CajaCombo {
    QString texto;
    QStringList lista;
};

// The state and the commands of the outside-source window "Seleccione el Archivo Origen", where
// the user describes the account's statement source: the file, the table, which source column
// feeds each statement field and the SELECT that the import runs. The form binds its controls to
// these members and forwards its clicks.
class ModeloArchivo {
  public:
    // `cuenta` gives the account box's text; it is read afresh for every key.
    ModeloArchivo(core::Sesion& sesion, ConexionOrigen& conexion, std::function<QString()> cuenta);

    // The text boxes, by DataField.
    QString Tabla;      // path of the source file
    QString ODBC;       // connection text last used successfully
    QString SqlPrevio;  // statement of the preview read
    QString Sentencia;  // the SELECT of the import
    CajaCombo cmbTabla;
    std::array<CajaCombo, kCamposOrigen> CmbCampos;

    // The preview grid: header cells (column 0 holds the row numbers) and rows, the last one
    // always empty.
    QStringList vistaEncabezados;
    QList<QStringList> vistaFilas;

    // True after Aceptar, false after Cancelar, nothing until one of them is pressed.
    std::optional<bool> Aceptar;
    bool aceptado() const { return Aceptar.value_or(false); }
    // Asks for a confirmation message after a successful open (only "Buscar >>>" sets it).
    bool AvisarConexion = false;

    // Lets the message loop run between preview rows, and while a fresh file is waited for.
    std::function<void()> procesarEventos;

    // The file as the person last saw it in the preview grid: its path and its footprint then.
    struct Vista {
        QString ruta;
        HuellaArchivo huella;
    };
    const std::optional<Vista>& vista() const { return vista_; }
    // The footprint the file must still have when ConectarProveedor opens it (the one the person
    // previewed); nothing takes the file as it is.
    std::optional<HuellaArchivo> HuellaExigida;

    // Settings.
    // Stores the settings, all or none; the error when the database took none (another owner of
    // the reconciliation's number, while a command writes it, refuses them too).
    std::optional<ErrorInfo> GrabarConfig();
    void Leerconfig();
    void LeerConfigCampos();

    // Opens the connection on the file of the file box, records its connection text, refreshes
    // the table list. With `noCerrar` the connection stays open after a successful open.
    void ConectarProveedor(bool noCerrar = false, bool otraOpcionCnn = false);

    // Commands.
    void Cargar();
    void CmdBuscar_Click();
    void CmdCambiarODBC_Click();
    void cmbTabla_Click();
    void CmdProbarLectura_Click();
    void CmdGenerarSQL_Click();
    void CmdAceptar_Click();
    void CmdCancelar_Click();

    // The preview shows at most this many records.
    static constexpr int kFilasVista = 199;

  private:
    QString clave(const QString& sufijo) const;
    int preguntarError(const ErrorInfo& e);
    void listarTablas(OutsideSource::Tipo tipo);
    void mostrarError();
    // A file of a kind that is read and not the program's open database; otherwise false after
    // telling the person why.
    bool archivoAdmitido(const QString& ruta);
    // The program's open database or one of its files: told, and true.
    bool esBaseAbierta(const QString& ruta);
    // Which kinds of file are read (and, for a .DAT, how DATANET files are imported).
    void avisarTipoNoLeido(const QString& ruta);
    // A field box naming a column the file lacks gets the file's column with the field's own name,
    // or "Seleccionar"; the person is told which columns are missing.
    void proponerCampos(const QStringList& columnas);

    core::Sesion& sesion_;
    ConexionOrigen& conexion_;
    std::function<QString()> cuenta_;
    // The wait of a fresh file in this window: the window stays alive meanwhile.
    EsperaArchivo esperaEnVentana();

    RecordsetOrigen rsOrigen_;
    std::optional<Vista> vista_;
    QString sentenciaGenerada_;
    QString avisoColumnas_;  // the missing columns told last
};

}  // namespace trelvada::importacion
