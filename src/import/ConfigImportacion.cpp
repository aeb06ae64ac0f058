/*
 * Keeps the import settings tab in step with one packed string per account and mode. The click
 * rules change the model and its dependent controls; ArmarConfigImportacion writes the model into
 * the string, and AplicarConfigImportacion takes it apart in exactly the same order, partly by
 * calling those click rules. The two must therefore change together, or strings already stored
 * would be read into the wrong controls. LeerConfigImportacion clears the field ticks, then
 * applies the stored string or the defaults. CargandoConfig is raised while ticks and captions are
 * loaded, so that chkCampos_Click does not renumber them.
 */
#include "import/ConfigImportacion.h"

#include "core/Configuracion.h"
#include "import/ConciliacionAbierta.h"
#include "import/Mensajes.h"
#include "platform/ClsUtilidades.h"
#include "platform/RespuestasError.h"

namespace trelvada::importacion {

using conciliacion::ModeloTrelvada;
namespace ctl = conciliacion::ctl;

namespace {

// Indexed like chkCampos and captionCampos; with no stored settings this order also gives the
// positions, 1 for Fecha to 6 for Concepto.
const QString kNombres[6] = {QStringLiteral("Fecha"),   QStringLiteral("Vencimiento"),
                             QStringLiteral("TC"),      QStringLiteral("Comprobante"),
                             QStringLiteral("Importe"), QStringLiteral("Concepto")};

QString uno(bool v) {
    return v ? QStringLiteral("1") : QStringLiteral("0");
}

// Cuts at the first " |", so "Importe |  Posición 3" and "Importe | Posición 3" both give
// "Importe". Callers strip before adding a position, so positions never pile up in a caption.
QString sinPosicion(const QString& caption) {
    const qsizetype i = caption.indexOf(QLatin1String(" |"));
    return i < 0 ? caption : caption.left(i);
}

// Mode BCO, suffix _CFG and account 1021 give CONCBCO_CFG1021. cmdGrabaCfg_Click builds the same
// key by hand, so both must keep one form.
QString clave(const ModeloTrelvada& m, const char* sufijo) {
    return QStringLiteral("CONC") + m.ModoConciliacion + QString::fromLatin1(sufijo) + m.CuentaDeLaVentana();
}

// A negative index means that no box carries the field; the separator helpers then do nothing, or
// answer false.
void habilitarSeparador(ModeloTrelvada& m, bool v) {
    if (m.TxtFields.IndiceCampo(kCampoSeparador) >= 0) m.TxtFields.habilitar(kCampoSeparador, v);
}

void limpiarSeparador(ModeloTrelvada& m) {
    if (m.TxtFields.IndiceCampo(kCampoSeparador) >= 0) m.TxtFields.fijarTexto(kCampoSeparador, QString());
}

bool separadorHabilitado(const ModeloTrelvada& m) {
    return m.TxtFields.IndiceCampo(kCampoSeparador) >= 0 && m.TxtFields.habilitada(kCampoSeparador);
}

}  // namespace

// The position lives only in the caption text, from which ArmarConfigImportacion reads it back.
// During a load, or when the tick does not change, the captions stay as they are.
void chkCampos_Click(ModeloTrelvada& m, int indice, bool marcada) {
    auto& c = m.configuracion;
    if (indice < 0 || indice > 5) return;
    const bool antes = c.chkCampos[indice];
    c.chkCampos[indice] = marcada;
    if (m.CargandoConfig || antes == marcada) {
        m.notificar();
        return;
    }
    // Positions follow the order of ticking: with two other boxes ticked, this one becomes 3. As
    // unticking one clears all six, the numbers run from 1 without gaps and never pass one digit,
    // which the settings string relies on.
    if (marcada) {
        int otras = 0;
        for (int i = 0; i < 6; ++i)
            if (i != indice && c.chkCampos[i]) ++otras;
        c.captionCampos[indice] = sinPosicion(c.captionCampos[indice]) + QStringLiteral(" |  Posición ") +
                                  QString::number(otras + 1);
    } else {
        // Unticking one starts the numbering afresh: every box goes back to its bare name.
        for (int i = 0; i < 6; ++i) {
            c.chkCampos[i] = false;
            c.captionCampos[i] = sinPosicion(c.captionCampos[i]);
        }
    }
    m.notificar();
}

void OptTipoDatos_Click(ModeloTrelvada& m, int indice) {
    if (indice != 0 && indice != 1) return;
    m.configuracion.OptTipoDatos = indice;
    m.mostrar(ctl::FrmSeparadores, indice == 0);
    m.fijarEtiqueta(kEtiquetaOptDelimitado,
                    indice == 0 ? QStringLiteral("&Delimitado por:") : QStringLiteral("&Delimitado"));
    m.habilitar(ctl::frmAncho, indice == 1);
    m.notificar();
}

// A fixed separator and a typed one exclude each other: choosing one of the three options unticks
// the other-separator box, then disables and empties its text.
void OptSeparadores_Click(ModeloTrelvada& m, int indice) {
    if (indice < 0 || indice > 2) return;
    m.configuracion.OptSeparadores = indice;
    m.configuracion.ChkOtroSeparador = false;
    habilitarSeparador(m, false);
    limpiarSeparador(m);
    m.notificar();
}

void ChkOtroSeparador_Click(ModeloTrelvada& m, bool marcada) {
    auto& c = m.configuracion;
    const bool antes = c.ChkOtroSeparador;
    c.ChkOtroSeparador = marcada;
    habilitarSeparador(m, marcada);
    // The box is enabled or disabled on every call, but the choice moves only on a real change, so
    // repeating a click does not wipe the typed text. Ticking leaves no fixed option chosen (-1);
    // unticking falls back to option 0.
    if (antes != marcada) {
        if (marcada) {
            c.OptSeparadores = -1;
            const int i = m.TxtFields.IndiceCampo(kCampoSeparador);
            if (i >= 0) m.enfocarCaja(i);
        } else {
            c.OptSeparadores = 0;
            limpiarSeparador(m);
        }
    }
    m.notificar();
}

void chkExcel_Click(ModeloTrelvada& m, bool marcada) {
    m.configuracion.chkExcel = marcada;
    if (marcada) m.configuracion.ChkDatanet = false;
    m.notificar();
}

void ChkDatanet_Click(ModeloTrelvada& m, bool marcada) {
    m.configuracion.ChkDatanet = marcada;
    m.notificar();
}

// The first 26 characters have fixed places: six tick and position pairs, two type flags, three
// separator flags, six chkCamposComp flags, chkNCol, ChkOtroSeparador and the qualifier digit. The
// separator text follows, then the fields behind bars. The default ticks with fixed widths begin
// "11121314151601".
QString ArmarConfigImportacion(const ModeloTrelvada& m) {
    const auto& c = m.configuracion;
    QString s;
    for (int i = 0; i < 6; ++i) {
        s += uno(c.chkCampos[i]);
        const QString& caption = c.captionCampos[i];
        // The last two characters of a numbered caption are a blank and its digit: " 3" is stored
        // as "3". A caption without a bar stores "0", meaning no position.
        s += caption.contains(QLatin1Char('|'))
                 ? ClsUtilidades::QuitarCaracteres(caption.right(2), QStringLiteral(" "))
                 : QStringLiteral("0");
    }
    s += uno(c.OptTipoDatos == 0) + uno(c.OptTipoDatos == 1);
    for (int k = 0; k < 3; ++k) s += uno(c.OptSeparadores == k);
    for (int i = 0; i < 6; ++i) s += uno(c.chkCamposComp[i]);
    s += uno(c.chkNCol) + uno(c.ChkOtroSeparador) + QString::number(c.CmbCalificador);
    s += m.TxtFields.IndiceCampo(kCampoSeparador) >= 0 ? m.TxtFields.texto(kCampoSeparador) : QString();
    for (const QString& campo : kCamposAncho)
        s += QLatin1Char('|') + (m.TxtFields.IndiceCampo(campo) >= 0 ? m.TxtFields.texto(campo) : QString());
    s += QLatin1Char('|') + uno(c.chkExcel);
    s += QLatin1Char('|') + uno(c.ChkDatanet);
    s += QLatin1Char('|') + c.txtTolerancia;
    return s;
}

void AplicarConfigImportacion(ModeloTrelvada& m, const QString& valor) {
    auto& c = m.configuracion;
    qsizetype pos = 0;
    // Past the end of the string this yields an empty text, which equals neither "1" nor "0"; that
    // is how a short string leaves the remaining settings untouched.
    auto tomar = [&] {
        const QString r = valor.mid(pos, 1);
        ++pos;
        return r;
    };

    m.CargandoConfig = true;
    // "13" ticks the box and gives it position 3; "00" unticks it and leaves the caption alone, so
    // old positions must be stripped beforehand, as LeerConfigImportacion does.
    for (int i = 0; i < 6; ++i) {
        const QString marca = tomar();
        const QString lugar = tomar();
        if (marca == QLatin1String("1")) c.chkCampos[i] = true;
        if (marca == QLatin1String("0")) c.chkCampos[i] = false;
        if (!lugar.isEmpty() && lugar != QLatin1String("0"))
            c.captionCampos[i] = sinPosicion(c.captionCampos[i]) + QStringLiteral(" | Posición ") + lugar;
    }
    m.CargandoConfig = false;

    for (int k = 0; k < 2; ++k)
        if (tomar() == QLatin1String("1")) OptTipoDatos_Click(m, k);
    QString separadores;
    // The flags are also gathered, because ChkOtroSeparador_Click may reset the option afterwards:
    // "010" restores option 1, and "000" gives -1, no fixed option.
    for (int k = 0; k < 3; ++k) {
        const QString x = tomar();
        separadores += x;
        if (x == QLatin1String("1")) OptSeparadores_Click(m, k);
    }
    for (int i = 0; i < 6; ++i) {
        const QString x = tomar();
        if (x == QLatin1String("1")) c.chkCamposComp[i] = true;
        if (x == QLatin1String("0")) c.chkCamposComp[i] = false;
    }
    const QString nCol = tomar();
    const QString otro = tomar();
    if (nCol == QLatin1String("1") || nCol == QLatin1String("0")) c.chkNCol = nCol == QLatin1String("1");
    if (otro == QLatin1String("1") || otro == QLatin1String("0"))
        ChkOtroSeparador_Click(m, otro == QLatin1String("1"));
    // The rules above may have moved the choice: the stored one stands.
    if (separadores.size() == 3 && (otro == QLatin1String("1") || otro == QLatin1String("0")))
        c.OptSeparadores = static_cast<int>(separadores.indexOf(QLatin1Char('1')));

    const QString calificador = tomar();
    if (calificador.size() == 1 && calificador[0] >= QLatin1Char('0') && calificador[0] <= QLatin1Char('2'))
        c.CmbCalificador = calificador.toInt();

    const QString resto = valor.mid(pos);
    if (!resto.contains(QLatin1Char('|'))) {
        m.notificar();
        return;
    }
    // In ";|10|8|4|12|15|30|0|1|5" part 0 is the separator, parts 1 to 6 the widths, 7 the Excel
    // flag, 8 the Datanet flag and 9 the tolerance.
    const QStringList partes = resto.split(QLatin1Char('|'));
    // The text goes in only if the other-separator rule above left the box enabled, so this must
    // come after it.
    if (separadorHabilitado(m)) m.TxtFields.fijarTexto(kCampoSeparador, partes[0]);
    for (int i = 0; i < 6 && i + 1 < partes.size(); ++i)
        if (m.TxtFields.IndiceCampo(kCamposAncho[i]) >= 0)
            m.TxtFields.fijarTexto(kCamposAncho[i], partes[i + 1]);
    // Excel goes before Datanet because ticking Excel unticks Datanet; in the other order a stored
    // 1 and 1 would come back as 1 and 0.
    if (partes.size() > 7) chkExcel_Click(m, partes[7].startsWith(QLatin1Char('1')));
    if (partes.size() > 8) ChkDatanet_Click(m, partes[8].startsWith(QLatin1Char('1')));
    if (partes.size() > 9) c.txtTolerancia = partes.mid(9).join(QString());
    m.notificar();
}

void LeerConfigImportacion(ModeloTrelvada& m) {
    auto& c = m.configuracion;
    QString valor;
    try {
        valor = core::Cfg(m.sesion, clave(m, "_CFG"));
    } catch (const std::exception&) {
        // A failed read counts as an account without settings and leads to the defaults below.
        valor.clear();
    }
    // Positions left by the account shown before must go first, since a stored "0" does not remove
    // them from a caption.
    for (int i = 0; i < 6; ++i) {
        c.chkCampos[i] = false;
        c.captionCampos[i] = sinPosicion(c.captionCampos[i]);
    }
    if (valor.trimmed().isEmpty()) {
        m.CargandoConfig = true;
        for (int i = 0; i < 6; ++i) {
            c.chkCampos[i] = true;
            c.captionCampos[i] = kNombres[i] + QStringLiteral(" | Posición ") + QString::number(i + 1);
        }
        m.CargandoConfig = false;
        OptTipoDatos_Click(m, 1);
        c.CmbCalificador = 2;
    } else {
        AplicarConfigImportacion(m, valor);
        // A script that cannot be read leaves the box as it was.
        saltarSiFalla([&] {
            QString script;
            core::Cfg(m.sesion, clave(m, "_SQL"), &script);
            c.txtScript = script;
        });
    }
    // Set after either branch, so a stored "0" cannot untick this box, and the user cannot either.
    c.chkCamposComp[4] = true;
    c.chkCamposCompHabilitado[4] = false;
    m.notificar();
}

void cmdGrabaCfg_Click(ModeloTrelvada& m) {
    const QString cuenta = m.CuentaDeLaVentana();
    const QString base = QStringLiteral("CONC") + m.ModoConciliacion;
    // The packed string travels as the value and the script as the separate text argument,
    // matching the two ways LeerConfigImportacion calls core::Cfg.
    core::GrabaDfg(m.sesion, base + QStringLiteral("_CFG") + cuenta, ArmarConfigImportacion(m), QString(),
                   false, core::kGrupoDatos, true, false);
    core::GrabaDfg(m.sesion, base + QStringLiteral("_SQL") + cuenta, QString(), m.configuracion.txtScript,
                   false, core::kGrupoDatos, true, false);
    m.sesion.dialogos.mensaje(mensajes::kConfiguracionGuardada, estilo::kInformacion, mensajes::kTituloAviso);
    m.seleccionarTab(0);
}

}  // namespace trelvada::importacion
