/*
 * Reads dates out of texts, supplies the current date, and answers questions about fiscal period,
 * operative range and month length. LeerFecha is the common parser: configuration limits and the
 * text form of PeriodoDeFecha go through it, and its empty result leaves the caller to choose
 * between a substitute and an error. FechaServidor and ValidaFechaOperativa note the exceptions
 * they catch in pasosSaltados() and go on, while PeriodoDeFecha and the text form of DiasDelMes
 * let errors reach the caller.
 */
#include "core/Fechas.h"

#include <cmath>

#include "core/Configuracion.h"
#include "core/Formatos.h"
#include "core/Mensajes.h"
#include "platform/Error.h"
#include "platform/Mensajes.h"
#include "platform/RespuestasError.h"

namespace trelvada::core {

namespace {

// Rebuilding the time from hour, minute and second drops the milliseconds; the copy keeps its
// date.
QDateTime alSegundo(const QDateTime& d) {
    QDateTime r = d;
    r.setTime(QTime(d.time().hour(), d.time().minute(), d.time().second()));
    return r;
}

// Builds the error without throwing it, so the text overloads below decide when to raise it.
ErrorTrelvada errorDeTipo(const QString& texto) {
    return ErrorTrelvada(13, mensajes::noCoincidenLosTipos(texto), QStringLiteral("Trelvada"));
}

}  // namespace

std::optional<QDateTime> LeerFecha(const QString& texto) {
    const QString t = texto.trimmed();
    // Cfg gives " " for a key without a row; that trims to empty and so counts as no date.
    if (t.isEmpty()) return std::nullopt;
    static const char* const conSiglo[] = {"d/M/yyyy H:mm:ss",    "d/M/yyyy H:mm",       "d/M/yyyy",
                                           "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm",
                                           "yyyy-MM-dd"};
    // The first format that fits the text wins. A short year such as 5/3/24 fits none of these and
    // falls to the second list.
    for (const char* f : conSiglo) {
        const QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    // Two-digit years: 00-29 are this century, 30-99 the last one.
    static const char* const sinSiglo[] = {"d/M/yy H:mm:ss", "d/M/yy H:mm", "d/M/yy"};
    for (const char* f : sinSiglo) {
        QDateTime d = QDateTime::fromString(t, QString::fromLatin1(f));
        if (!d.isValid()) continue;
        // Qt reads yy as 19yy: 5/3/24 arrives as 1924 and moves to 2024, while 5/3/30 stays in
        // 1930.
        if (d.date().year() < 1930) d = d.addYears(100);
        return d;
    }
    return std::nullopt;
}

QDateTime FechaServidor(Sesion& sesion) {
    try {
        if (sesion.datos.EstaConectado()) {
            Recordset rs = sesion.datos.AbrirConsultaLeida(QStringLiteral("select  getDate() as fecha"));
            if (!rs.Eof()) {
                const QDateTime d = rs.FechaHora(QStringLiteral("fecha"));
                // An invalid date or an empty result falls through to the next source, just as an
                // exception does.
                if (d.isValid()) return alSegundo(d);
            }
        }
    } catch (const std::exception& e) {
        // No server date: the next source gives it.
        pasosSaltados().anotar(errorDeExcepcion(e));
    }
    // Its own try lets a failing Cfg still end at the clock. On a closed connection Cfg returns
    // "", which is no date, so the clock answers then too.
    try {
        if (sesion.UTILIZARFECHADIA) {
            if (const auto hasta = LeerFecha(Cfg(sesion, QStringLiteral("FECHAOPERHASTA"))))
                return QDateTime(hasta->date(), QTime(0, 0));
        }
    } catch (const std::exception& e) {
        pasosSaltados().anotar(errorDeExcepcion(e));
    }
    return alSegundo(sesion.reloj.ahora());
}

int PeriodoDeFecha(Sesion& sesion, const QDate& fecha) {
    Recordset rs = sesion.datos.AbrirConsultaLeida(
        QStringLiteral(
            "SELECT Periodo FROM MV_EJERCICIOS with(nolock) WHERE [FECHA DESDE] <= ? AND [FECHA HASTA] >= ?"),
        {fecha, fecha});
    if (rs.Eof()) return 1;
    // The column is read as text and rounded to a whole number. A row whose text does not start
    // with a number gives 0, unlike the 1 of a date without a row.
    return static_cast<int>(std::nearbyint(NumeroInicial(rs.Texto(QStringLiteral("Periodo")))));
}

// A time in the text is accepted but dropped, since periods are looked up by day.
int PeriodoDeFecha(Sesion& sesion, const QString& fecha) {
    const auto d = LeerFecha(fecha);
    if (!d) throw errorDeTipo(fecha);
    return PeriodoDeFecha(sesion, d->date());
}

bool ValidaFechaOperativa(Sesion& sesion, const QDateTime& fecha) {
    const QDateTime cero(QDate(1899, 12, 30), QTime(0, 0));
    // Both limits are read before the comparison, so one call can show two messages. The box is
    // inside the try: if it throws, that is noted and the limit still gets its substitute.
    const auto limite = [&](const char* clave, const char* nombre) {
        std::optional<QDateTime> d;
        try {
            d = LeerFecha(Cfg(sesion, QString::fromLatin1(clave)));
            if (!d)
                sesion.dialogos.mensaje(mensajes::verifiqueFechaOperativa(QLatin1String(nombre)),
                                        estilo::kCritico | estilo::kSoloAceptar,
                                        trelvada::mensajes::kTituloAvisoOperadorMayusculas);
        } catch (const std::exception& e) {
            // An unreadable limit leaves that side open from the earliest date.
            pasosSaltados().anotar(errorDeExcepcion(e));
        }
        return d ? QDateTime(d->date(), QTime(0, 0)) : cero;
    };
    const QDateTime desde = limite("FECHAOPERDESDE", "FECHA DESDE");
    const QDateTime hasta = limite("FECHAOPERHASTA", "FECHA HASTA");
    return fecha >= desde && fecha <= hasta;
}

// Midnight is also the time given to the limits, so the first and last days themselves pass.
bool ValidaFechaOperativa(Sesion& sesion, const QDate& fecha) {
    return ValidaFechaOperativa(sesion, QDateTime(fecha, QTime(0, 0)));
}

int DiasDelMes(int mes, int anio) {
    // Months outside 1..12 roll into the neighbouring years.
    const int total = anio * 12 + (mes - 1);
    // Division in C++ cuts toward zero, so negative totals need their own rounding down to keep
    // the month in 1..12. Month 14 of 2023 gives total 24289, hence year 2024, month 2 and 29
    // days.
    const int a = total >= 0 ? total / 12 : -((-total + 11) / 12);
    const int m = total - a * 12 + 1;
    return QDate(a, m, 1).daysInMonth();
}

int DiasDelMes(const QString& mes, const QString& anio) {
    bool okMes = false;
    bool okAnio = false;
    const double m = mes.trimmed().toDouble(&okMes);
    const double a = anio.trimmed().toDouble(&okAnio);
    // Both texts are converted before either is checked; when both are wrong the error names the
    // month. A blank text fails too.
    if (!okMes) throw errorDeTipo(mes);
    if (!okAnio) throw errorDeTipo(anio);
    return DiasDelMes(static_cast<int>(std::nearbyint(m)), static_cast<int>(std::nearbyint(a)));
}

}  // namespace trelvada::core
