/*
 * Builds the SELECT for an outside file from the assignment boxes, taken in their fixed order.
 * Each assigned box adds its quoted name, an alias when the name differs from the field's, and a
 * separator; the last separator is then removed and the table added.
 */
#include "import/fuentes/GeneradorSelect.h"

#include "import/fuentes/OutsideSource.h"

namespace trelvada::importacion {

namespace {

struct Alias {
    const char* alias;
    const char* nombre;  // a box holding this name needs no alias
};

// Indexed like the boxes, so the order of both must match. Names are compared without regard to
// case: a box holding "FECHA" gets no alias.
constexpr std::array<Alias, kCamposOrigen> kAlias{{{" as Fecha ", "fecha"},
                                                   {" as Vencimiento ", "Vencimiento"},
                                                   {" as tc ", "tc"},
                                                   {" as numero ", "numero"},
                                                   {" as importe ", "importe"},
                                                   {" as concepto", "concepto"},
                                                   {" as debe", "debe"},
                                                   {" as haber", "haber"}}};

// Blanks only: the carriage returns between columns stay.
QString sinBlancos(const QString& t) {
    qsizetype i = 0, n = t.size();
    while (i < n && t[i] == QLatin1Char(' ')) ++i;
    while (n > i && t[n - 1] == QLatin1Char(' ')) --n;
    return t.mid(i, n - i);
}

void quitarUltimo(QString& t, QChar c) {
    if (t.endsWith(c)) t.chop(1);
}

}  // namespace

bool campoAsignado(const QString& texto) {
    const QString t = texto.trimmed();
    return !t.isEmpty() && t.compare(QLatin1String("Seleccionar"), Qt::CaseInsensitive) != 0;
}

QString GenerarSentencia(const std::array<QString, kCamposOrigen>& campos, const QString& tabla,
                         const QString& conexion) {
    const bool foxpro = conexion.contains(QLatin1String("vfpoledb"), Qt::CaseInsensitive);
    // With the FoxPro provider, column and table names go in bare, so an expression typed in a box
    // also passes unchanged.
    auto nombre = [foxpro](const QString& t) { return foxpro ? t : nombreCitado(t); };
    const QChar cr(13);

    QString lista;
    // Boxes "Dia" for the first field and "importe" for the fifth give "[Dia] as Fecha", a comma,
    // a carriage return and "[importe]". The second needs no alias because it already has the
    // field's name.
    for (int i = 0; i < kCamposOrigen; ++i) {
        // The box's blanks are not part of the column's name (a box read back from the settings
        // holds one when it was never filled).
        const QString caja = campos[static_cast<size_t>(i)].trimmed();
        if (!campoAsignado(caja)) continue;
        const Alias& a = kAlias[static_cast<size_t>(i)];
        lista += nombre(caja);
        if (caja.compare(QLatin1String(a.nombre), Qt::CaseInsensitive) != 0) lista += QLatin1String(a.alias);
        lista = sinBlancos(lista);
        quitarUltimo(lista, QLatin1Char(','));
        lista += QLatin1Char(',');
        lista += cr;
    }
    lista = sinBlancos(lista);
    // The carriage return was added last, so it must go first; otherwise the comma before it would
    // not be at the end and would stay.
    quitarUltimo(lista, cr);
    quitarUltimo(lista, QLatin1Char(','));

    QString sentencia = QStringLiteral(" Select ") + lista + QStringLiteral(" from ") + nombre(tabla);
    if (foxpro)
        sentencia.replace(QLatin1String(" & ' ' & "), QLatin1String(" + \" \" + "), Qt::CaseInsensitive);
    return sentencia;
}

}  // namespace trelvada::importacion
