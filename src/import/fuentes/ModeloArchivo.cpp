#include "import/fuentes/ModeloArchivo.h"

#include <QDir>
#include <QFileInfo>
#include <chrono>

#include "core/Configuracion.h"
#include "import/fuentes/LectorCsv.h"
#include "import/fuentes/LectorDbf.h"
#include "import/fuentes/Mensajes.h"
#include "platform/BasesAbiertas.h"
#include "platform/ClsUtilidades.h"
#include "platform/Comunes.h"
#include "platform/FallaBase.h"
#include "platform/RespuestasError.h"

namespace trelvada::importacion {

namespace {

const QString kPrefijo = QStringLiteral("Trelvada_");
const QString kSeleccionar = QStringLiteral("Seleccionar");

// The open is accepted when it left no error, or only warnings.
bool aceptada(const ConexionOrigen& c) {
    return c.abierta() && (c.Errores().isEmpty() || c.Errores().first().numeroNativo == 0);
}

// The box may hand the statement back with other line breaks than it was given, and the store
// trims it.
QString sinSaltos(QString t) {
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.trimmed();
}

bool mismaSentencia(const QString& a, const QString& b) {
    return !b.trimmed().isEmpty() && sinSaltos(a) == sinSaltos(b);
}

QString lecturaDeTabla(const QString& tabla) {
    return QStringLiteral("SELECT * FROM ") + nombreCitado(tabla);
}

OutsideSource::Tipo tipoDe(const QString& ruta) {
    return OutsideSource::tipoPorExtension(ClsUtilidades::PartesRuta(ruta).extension);
}

// The fields as the boxes' labels name them, and the other name a source column may give each
// (the alias the generated statement reads it by).
constexpr std::array<std::pair<const char*, const char*>, kCamposOrigen> kNombresCampos{
    {{"FECHA", "Fecha"},
     {"VENCIMIENTO", "Vencimiento"},
     {"TIPO", "TC"},
     {"NUMERO", "Numero"},
     {"IMPORTE", "Importe"},
     {"CONCEPTO", "Concepto"},
     {"DEBE", "Debe"},
     {"HABER", "Haber"}}};

// The column of `columnas` named `nombre`, without regard to case or surrounding blanks.
QString columnaLlamada(const QStringList& columnas, const QString& nombre) {
    for (const QString& c : columnas)
        if (c.trimmed().compare(nombre.trimmed(), Qt::CaseInsensitive) == 0) return c;
    return {};
}

}  // namespace

QString claveOrigen(const QString& cuenta, const QString& sufijo) {
    return kPrefijo + cuenta.trimmed() + sufijo;
}

QString SentenciaDeCuenta(core::Sesion& sesion, const QString& cuenta) {
    QString largo;
    const QString valor = core::Cfg(sesion, claveOrigen(cuenta, sufijo::kSql), &largo);
    return valor.trimmed().isEmpty() ? largo : valor;
}

QStringList filtrarTablas(OutsideSource::Tipo tipo, const QStringList& nombres) {
    QStringList r;
    for (const QString& n : nombres) {
        const QString t = n.trimmed();
        if (tipo == OutsideSource::Tipo::Xls && !t.contains(QLatin1Char('$'))) continue;
        if (tipo == OutsideSource::Tipo::Mdb &&
            t.left(4).compare(QLatin1String("mSys"), Qt::CaseInsensitive) == 0)
            continue;
        r << t;
    }
    return r;
}

ModeloArchivo::ModeloArchivo(core::Sesion& sesion, ConexionOrigen& conexion, std::function<QString()> cuenta)
    : sesion_(sesion), conexion_(conexion), cuenta_(std::move(cuenta)) {}

QString ModeloArchivo::clave(const QString& suf) const {
    return claveOrigen(cuenta_ ? cuenta_() : QString(), suf);
}

// ---------------------------------------------------------------------------------------------
// Settings

std::optional<ErrorInfo> ModeloArchivo::GrabarConfig() {
    // All the settings or none: a refused write (a full disk) leaves the stored ones as they were.
    std::optional<Transaccion> t;
    try {
        t.emplace(sesion_.datos);
    } catch (const ErrorTrelvada& e) {
        return e.info();
    }
    bool ok = true;
    auto grabar = [&](const QString& suf, const QString& valor, const QString& largo = {}) {
        if (ok) ok = core::GrabaDfg(sesion_, clave(suf), valor, largo, false, core::kGrupoDatos, true, false);
    };
    grabar(sufijo::kArchivo, Tabla);
    grabar(sufijo::kConexion, ODBC);
    grabar(sufijo::kSqlPrevia, SqlPrevio);
    grabar(sufijo::kSql, QString(), Sentencia);
    grabar(sufijo::kTabla, cmbTabla.texto);
    for (int i = 0; i < kCamposOrigen; ++i) grabar(sufijo::kCampos[i], CmbCampos[i].texto);
    const QString origen = QStringLiteral("GrabarConfig");
    if (!ok) {
        const ErrorInfo e = ErrorDeLaBase(comun::PrimerError(sesion_.datos), origen);
        t->anular();
        return e;
    }
    if (!t->confirmar()) return ErrorDeLaBase(comun::PrimerError(sesion_.datos), origen);
    return std::nullopt;
}

void ModeloArchivo::Leerconfig() {
    Tabla = core::Cfg(sesion_, clave(sufijo::kArchivo));
    ODBC = core::Cfg(sesion_, clave(sufijo::kConexion));
    SqlPrevio = core::Cfg(sesion_, clave(sufijo::kSqlPrevia));
    QString largo;
    const QString valor = core::Cfg(sesion_, clave(sufijo::kSql), &largo);
    Sentencia = valor.trimmed().isEmpty() ? largo : valor;
    cmbTabla.texto = core::Cfg(sesion_, clave(sufijo::kTabla));
}

void ModeloArchivo::LeerConfigCampos() {
    for (int i = 0; i < kCamposOrigen; ++i)
        CmbCampos[i].texto = core::Cfg(sesion_, clave(sufijo::kCampos[i]));
}

// ---------------------------------------------------------------------------------------------
// Error answers: an operation on a closed object is skipped, any other error asks the user.

int ModeloArchivo::preguntarError(const ErrorInfo& e) {
    if (e.numero == 3704) return respuesta::kIgnorar;
    return sesion_.util.DialogoError(e);
}

void ModeloArchivo::mostrarError() {
    const QString motor = conexion_.Errores().isEmpty() ? QString() : conexion_.Errores().first().descripcion;
    const QString ruta = Tabla.trimmed();
    // The readers' own refusals name the file already; any other text follows a line that does.
    const QString texto = !ruta.isEmpty() && motor.contains(ruta)
                              ? motor
                              : ConTextoDelMotor(mensajes::noSePudoAbrirElOrigen(ruta), motor);
    sesion_.dialogos.mensaje(texto, estilo::kSoloAceptar | estilo::kCritico, comun::TituloAplicacion());
}

// ---------------------------------------------------------------------------------------------
// Connection

void ModeloArchivo::listarTablas(OutsideSource::Tipo tipo) {
    const QString recordado = cmbTabla.texto;
    cmbTabla.lista.clear();
    cmbTabla.lista = filtrarTablas(tipo, conexion_.Tablas());
    cmbTabla.texto = recordado;
    cmbTabla_Click();
}

void ModeloArchivo::ConectarProveedor(bool noCerrar, bool otraOpcionCnn) {
    const PreguntaError preguntar = [this](const ErrorInfo& e) { return preguntarError(e); };
    using Tipo = OutsideSource::Tipo;
    const QString ruta = Tabla.trimmed();
    const QString actual = ODBC.trimmed();
    const bool reconstruir = !ruta.isEmpty();
    const auto tipo = tipoDe(ruta);
    // Whatever was open before does not stand for this file.
    if (esBaseAbierta(ruta)) {
        conexion_.Close();
        return;
    }

    QString texto = actual;
    switch (tipo) {
        case Tipo::Texto:
            if (reconstruir) texto = cadena::kTexto;
            break;
        case Tipo::Sqlite:
            if (reconstruir) texto = cadena::kSqlite;
            break;
        case Tipo::Mdb:
            if (reconstruir) texto = cadena::kMdb;
            break;
        case Tipo::Dbf:
            if (reconstruir) texto = cadena::kDbf;
            break;
        case Tipo::Xls:
            if (otraOpcionCnn)
                texto =
                    actual.compare(cadena::kXls, Qt::CaseInsensitive) == 0 ? cadena::kXlsOtra : cadena::kXls;
            else if (reconstruir)
                texto = cadena::kXls;
            break;
        case Tipo::Ninguno:
            break;
    }

    switch (tipo) {
        case Tipo::Sqlite:
        case Tipo::Xls:
        case Tipo::Mdb:
            conexion_.Open(ruta, HuellaExigida);
            if (aceptada(conexion_)) {
                ODBC = texto;
                if (AvisarConexion)
                    sesion_.dialogos.mensaje(mensajes::kConectadoConExito, estilo::kInformacion,
                                             mensajes::kTituloConexion);
                if (ejecutarPaso([&] { listarTablas(tipo); }, preguntar) == Desenlace::Abandonado) return;
            } else {
                mostrarError();
            }
            break;
        case Tipo::Texto:
            conexion_.Open(ruta, HuellaExigida);
            if (aceptada(conexion_)) {
                const bool conAvisos = !conexion_.Errores().isEmpty();
                ODBC = texto;
                if (ejecutarPaso([&] { listarTablas(tipo); }, preguntar) == Desenlace::Abandonado) return;
                // The source's one table is already listed under this name.
                const QString nombre = LectorCsv::nombreTabla(ruta);
                if (!cmbTabla.lista.contains(nombre)) cmbTabla.lista << nombre;
                if (conAvisos && AvisarConexion)
                    sesion_.dialogos.mensaje(mensajes::kConectadoConExito, estilo::kInformacion,
                                             mensajes::kTituloConexion);
            } else {
                mostrarError();
            }
            break;
        case Tipo::Dbf:
            conexion_.Open(ruta, HuellaExigida);
            if (conexion_.abierta() && conexion_.Errores().isEmpty()) {
                const QString nombre = LectorDbf::nombreTabla(ruta);
                const QString prueba = QStringLiteral("Select * from ") + nombreCitado(nombre);
                ODBC = texto;
                SqlPrevio = prueba;
                cmbTabla.lista << nombre;
                if (ejecutarPaso([&] { rsOrigen_ = conexion_.AbrirRecordset(prueba); }, preguntar) ==
                    Desenlace::Abandonado)
                    return;
                if (conexion_.Errores().isEmpty() && AvisarConexion)
                    sesion_.dialogos.mensaje(mensajes::kConectadoConExito, estilo::kInformacion,
                                             mensajes::kTituloConexion);
                rsOrigen_.Cerrar();
            } else {
                mostrarError();
            }
            break;
        case Tipo::Ninguno:
            // A file of a kind no reader takes: said, and nothing opened.
            conexion_.Close();
            if (!ruta.isEmpty()) avisarTipoNoLeido(ruta);
            break;
    }
    if (!noCerrar) conexion_.Close();
}

bool ModeloArchivo::archivoAdmitido(const QString& ruta) {
    if (esBaseAbierta(ruta)) return false;
    if (tipoDe(ruta) == OutsideSource::Tipo::Ninguno) {
        avisarTipoNoLeido(ruta);
        return false;
    }
    return true;
}

bool ModeloArchivo::esBaseAbierta(const QString& ruta) {
    // Only looked at: opening the program's own database would drop its locks.
    const auto base = BasesAbiertas::BaseDe(ruta);
    if (base)
        sesion_.dialogos.mensaje(mensajes::archivoDeLaBaseAbierta(ruta, *base),
                                 estilo::kSoloAceptar | estilo::kCritico, comun::TituloAplicacion());
    return base.has_value();
}

void ModeloArchivo::avisarTipoNoLeido(const QString& ruta) {
    QString texto = mensajes::tipoNoLeido(ruta);
    if (ClsUtilidades::PartesRuta(ruta).extension.compare(QLatin1String("dat"), Qt::CaseInsensitive) == 0)
        texto += mensajes::kDatanetSeImportaAparte;
    sesion_.dialogos.mensaje(texto, estilo::kExclamacion, mensajes::kTituloAvisoOperador);
}

void ModeloArchivo::proponerCampos(const QStringList& columnas) {
    QStringList faltan;
    for (int i = 0; i < kCamposOrigen; ++i) {
        QString& texto = CmbCampos[i].texto;
        if (!campoAsignado(texto) || !columnaLlamada(columnas, texto).isEmpty()) continue;
        // The file lacks the column: a column with the field's own name, if it has one.
        const auto& [campo, otro] = kNombresCampos[static_cast<size_t>(i)];
        QString propuesta = columnaLlamada(columnas, QString::fromLatin1(campo));
        if (propuesta.isEmpty()) propuesta = columnaLlamada(columnas, QString::fromLatin1(otro));
        faltan << mensajes::columnaQueFalta(QString::fromLatin1(campo), texto.trimmed(), propuesta);
        texto = propuesta.isEmpty() ? kSeleccionar : propuesta;
    }
    // Told once for a file: a second preview of it finds the same columns missing.
    const QString aviso = faltan.isEmpty()
                              ? QString()
                              : mensajes::columnasQueFaltan(Tabla.trimmed(), faltan.join(QLatin1Char('\n')));
    if (!aviso.isEmpty() && aviso != avisoColumnas_)
        sesion_.dialogos.mensaje(aviso, estilo::kExclamacion, mensajes::kTituloAvisoOperador);
    avisoColumnas_ = aviso;
}

// ---------------------------------------------------------------------------------------------
// Commands

void ModeloArchivo::Cargar() {
    // What Leerconfig and LeerConfigCampos read, in one statement.
    QStringList claves{clave(sufijo::kArchivo), clave(sufijo::kConexion), clave(sufijo::kSqlPrevia),
                       clave(sufijo::kSql), clave(sufijo::kTabla)};
    for (const QString& c : sufijo::kCampos) claves << clave(c);
    const std::vector<core::EntradaCfg> v = core::CfgVarias(sesion_, claves);
    Tabla = v[0].valor;
    ODBC = v[1].valor;
    SqlPrevio = v[2].valor;
    Sentencia = v[3].valor.trimmed().isEmpty() ? v[3].valorAux : v[3].valor;
    cmbTabla.texto = v[4].valor;
    for (int i = 0; i < kCamposOrigen; ++i) CmbCampos[i].texto = v[static_cast<size_t>(5 + i)].valor;
    // A stored statement that is what the generator makes of the stored table and fields was
    // generated, whether it worked or not: it follows the fields chosen now, not taken as written
    // by hand.
    sentenciaGenerada_.clear();
    if (!cmbTabla.texto.trimmed().isEmpty()) {
        std::array<QString, kCamposOrigen> cajas;
        for (int i = 0; i < kCamposOrigen; ++i) cajas[i] = CmbCampos[i].texto;
        const QString generada = GenerarSentencia(cajas, cmbTabla.texto, ODBC);
        if (mismaSentencia(Sentencia, generada)) sentenciaGenerada_ = generada;
    }
}

EsperaArchivo ModeloArchivo::esperaEnVentana() {
    return [this](const QString&, std::chrono::milliseconds espera) {
        DejarPasar(espera, std::chrono::milliseconds(20), [this] {
            if (procesarEventos) procesarEventos();
        });
    };
}

void ModeloArchivo::CmdBuscar_Click() {
    const EsperarArchivoCon espera(esperaEnVentana());
    PedidoArchivo pedido;
    pedido.titulo = QStringLiteral("Selección del Archivo ");
    // The folder of the file chosen last; otherwise the dialogs' own start (the data folder).
    const QFileInfo anterior(Tabla.trimmed());
    if (!Tabla.trimmed().isEmpty() && anterior.absoluteDir().exists())
        pedido.carpeta = anterior.absolutePath();
    const auto elegido = sesion_.dialogos.abrirArchivo(pedido);
    // A cancelled dialog changes nothing: the file, its connection and its statement stay.
    if (!elegido) return;
    // Nor does a file that cannot be a statement: the person is told why, and nothing is taken.
    if (!archivoAdmitido(elegido->trimmed())) return;
    Tabla = elegido->trimmed();
    AvisarConexion = true;
    ConectarProveedor(false, false);
    // A table the new file does not have would only fail the read: a source of one table (a text
    // file, a dBase file, a one-sheet workbook) gets that one, any other a blank box to choose in.
    const QString tabla = cmbTabla.texto.trimmed();
    if (!cmbTabla.lista.isEmpty() && !cmbTabla.lista.contains(tabla)) {
        cmbTabla.texto = cmbTabla.lista.size() == 1 ? cmbTabla.lista.first() : QString();
        cmbTabla_Click();
    }
    // The preview first: the statement is then proposed over the new file's columns.
    CmdProbarLectura_Click();
    CmdGenerarSQL_Click();
    AvisarConexion = false;
}

void ModeloArchivo::CmdCambiarODBC_Click() {
    const EsperarArchivoCon espera(esperaEnVentana());
    conexion_.Close();
    ConectarProveedor(false, true);
}

void ModeloArchivo::cmbTabla_Click() {
    SqlPrevio = lecturaDeTabla(cmbTabla.texto);
}

void ModeloArchivo::CmdProbarLectura_Click() {
    const EsperarArchivoCon espera(esperaEnVentana());
    const PreguntaError preguntar = [this](const ErrorInfo& e) { return preguntarError(e); };
    const QString tabla = cmbTabla.texto.trimmed();
    if (tabla.isEmpty()) {
        sesion_.dialogos.mensaje(mensajes::kFaltaTablaALeer, estilo::kInformacion,
                                 mensajes::kTituloAvisoOperador);
        return;
    }
    if (SqlPrevio.trimmed().isEmpty()) SqlPrevio = lecturaDeTabla(tabla);
    const QString sentencia = SqlPrevio;

    AvisarConexion = false;
    ConectarProveedor(true, false);
    // Nothing opened: the connection step said why (or there is no file to read yet).
    if (!conexion_.abierta()) return;

    if (ejecutarPaso([&] { rsOrigen_ = conexion_.AbrirRecordset(sentencia); }, preguntar) ==
        Desenlace::Abandonado)
        return;
    // What the grid shows is this file as it was read: the import takes it only while it is so.
    if (rsOrigen_.abierto())
        if (const auto huella = conexion_.huella()) vista_ = Vista{conexion_.ruta(), *huella};
    if (rsOrigen_.abierto() && !rsOrigen_.Eof()) {
        const int columnas = rsOrigen_.cantidadCampos();
        QStringList nombres;
        for (int i = 0; i < columnas; ++i) nombres << rsOrigen_.nombreCampo(i);
        vistaEncabezados = QStringList{QString()} + nombres;
        vistaFilas = {QStringList(columnas + 1)};
        const QStringList lista = QStringList{kSeleccionar} + nombres;
        for (auto& caja : CmbCampos) {
            caja.texto.clear();
            caja.lista = lista;
        }
        LeerConfigCampos();
        proponerCampos(nombres);

        // The grid holds its header row, the records and one empty row: it stops past 200 rows.
        qint64 numero = 0;
        while (rsOrigen_.abierto() && !rsOrigen_.Eof() && vistaFilas.size() <= kFilasVista) {
            if (procesarEventos) procesarEventos();
            QStringList& fila = vistaFilas.last();
            fila[0] = QString::number(++numero);
            for (int i = 0; i < columnas; ++i) fila[i + 1] = ClsUtilidades::ValorNulo(rsOrigen_.Campo(i));
            if (ejecutarPaso([&] { rsOrigen_.MoveNext(); }, preguntar) == Desenlace::Abandonado) return;
            vistaFilas.append(QStringList(columnas + 1));
        }
    }
    rsOrigen_.Cerrar();
    conexion_.Close();
}

void ModeloArchivo::CmdGenerarSQL_Click() {
    sentenciaGenerada_.clear();
    // Without a table there is nothing to read: no " Select  from [ ]" is ever offered.
    if (cmbTabla.texto.trimmed().isEmpty()) {
        Sentencia.clear();
        return;
    }
    std::array<QString, kCamposOrigen> cajas;
    for (int i = 0; i < kCamposOrigen; ++i) cajas[i] = CmbCampos[i].texto;
    sentenciaGenerada_ = GenerarSentencia(cajas, cmbTabla.texto, ODBC);
    Sentencia = sentenciaGenerada_;
}

void ModeloArchivo::CmdAceptar_Click() {
    // A file that cannot be a statement is not stored: the stored settings stay as they are.
    if (!Tabla.trimmed().isEmpty() && !archivoAdmitido(Tabla.trimmed())) {
        Aceptar = false;
        return;
    }
    // A statement this window generated follows the table and fields chosen now; one the user
    // wrote by hand is kept as written.
    const bool generada = Sentencia.trimmed().isEmpty() || mismaSentencia(Sentencia, sentenciaGenerada_);
    if (generada) CmdGenerarSQL_Click();
    if (Sentencia.trimmed().isEmpty()) {
        sesion_.dialogos.mensaje(mensajes::kFaltaTablaALeer, estilo::kInformacion,
                                 mensajes::kTituloAvisoOperador);
        Aceptar = false;
        return;
    }
    // A generated statement without the movement date reads no movement at all (or is no SELECT).
    if (generada && !campoAsignado(CmbCampos[0].texto)) {
        sesion_.dialogos.mensaje(mensajes::kFaltaColumnaFecha, estilo::kInformacion,
                                 mensajes::kTituloAvisoOperador);
        Aceptar = false;
        return;
    }
    if (const auto e = GrabarConfig()) {
        Aceptar = false;
        // Another owner of the number: the owner's sentence is the whole reason.
        if (avisarNumeroDeOtro(sesion_.dialogos, *e)) return;
        const ErrorBase motor = ErrorDelMotor(*e);
        const QString causa = FallaDeLaBase(motor).value_or(mensajes::kBaseNoAceptoLaEscritura);
        sesion_.dialogos.mensaje(ConTextoDelMotor(mensajes::noSePudoGuardarLaConfiguracion(
                                                      (cuenta_ ? cuenta_() : QString()).trimmed(), causa),
                                                  motor.descripcion),
                                 estilo::kSoloAceptar | estilo::kCritico, comun::TituloAplicacion());
        return;
    }
    Aceptar = true;
}

void ModeloArchivo::CmdCancelar_Click() {
    Aceptar = false;
}

}  // namespace trelvada::importacion
