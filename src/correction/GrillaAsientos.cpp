/*
 * Holds the journal lines of the correction grid as typed rows and serves them to a Qt view as
 * texts, colours and alignment. Cargar takes the rows in, notes their amounts as the stored ones
 * and builds the totals; the fijar methods then change single cells, and comprobantesModificados
 * finds what differs from the noted amounts or from the account in the line's key. Two numberings
 * meet here: grid rows start at 1 under the title row 0, while filas_ and the model's rows start
 * at 0. The key's condition texts and parameter lists depend on one shared column order.
 */
#include "correction/GrillaAsientos.h"

#include <QSet>
#include <algorithm>

#include "correction/Mensajes.h"

namespace trelvada::correccion {

namespace {

// A title's position is its column number. These twelve cover columns 0 to 11; titulo adds 12 and
// 13 when the main-account columns are on, and gives an empty title beyond them.
const QStringList kTitulos{
    QStringLiteral("Línea"),   QStringLiteral("Cuenta"),      QStringLiteral("Descripción"),
    QStringLiteral("DEBE"),    QStringLiteral("HABER"),       QStringLiteral("CLAVE"),
    QStringLiteral("Libro"),   QStringLiteral("Neto Grav."),  QStringLiteral("No Grav."),
    QStringLiteral("Imp.IVA"), QStringLiteral("Imp.IVA Rec"), QStringLiteral("Total")};

}  // namespace

// The order is a contract: `valores` is read by position, with CUENTA at 0 and the voucher's parts
// at 6 to 9, and asiento picks 2, 5, 1 and 4. Moving a column here means changing those positions
// and the order in which keys are filled.
const QStringList& ClaveFilaAsiento::columnas() {
    static const QStringList c{
        QStringLiteral("CUENTA"),    QStringLiteral("PERIODO"),  QStringLiteral("MES_OPERATIVO"),
        QStringLiteral("SECUENCIA"), QStringLiteral("TIPO_REG"), QStringLiteral("[NUMERO ASIENTO]"),
        QStringLiteral("TC"),        QStringLiteral("SUCURSAL"), QStringLiteral("NUMERO"),
        QStringLiteral("LETRA")};
    return c;
}

QString ClaveFilaAsiento::condicion() {
    QStringList partes;
    // Each column gives two placeholders, so ten columns need twenty values. The second branch is
    // needed because "=" is never true in SQL when a side is Null.
    for (const QString& c : columnas())
        partes << QStringLiteral("(%1 = ? OR (%1 IS NULL AND ? IS NULL))").arg(c);
    return partes.join(QStringLiteral(" AND "));
}

QString nombreComprobante(const QVariant& tc, const QVariant& sucursal, const QVariant& numero,
                          const QVariant& letra) {
    const auto nulo = [](const QVariant& v) { return v.isNull() || !v.isValid(); };
    const auto texto = [&](const QVariant& v) { return nulo(v) ? QString() : v.toString(); };
    QString r = texto(tc) + QLatin1Char(' ') + texto(sucursal) + texto(numero) + texto(letra);
    QStringList nulas;
    const std::pair<const QVariant*, const char*> partes[] = {
        {&tc, "TC"}, {&sucursal, "SUCURSAL"}, {&numero, "NUMERO"}, {&letra, "LETRA"}};
    for (const auto& [valor, nombre] : partes)
        if (nulo(*valor)) nulas << QString::fromLatin1(nombre);
    if (nulas.isEmpty()) return r;
    return r + mensajes::partesNulas(nulas);
}

QString ClaveFilaAsiento::comprobante() const {
    if (vacia()) return QString();
    if (!cabecera.isEmpty()) return cabecera;
    return nombreComprobante(valores.at(6), valores.at(7), valores.at(8), valores.at(9));
}

QVariantList ClaveFilaAsiento::asiento() const {
    if (vacia()) return {};
    return {valores.at(2), valores.at(5), valores.at(1), valores.at(4),
            valores.at(6), valores.at(7), valores.at(8), valores.at(9)};
}

QString ClaveFilaAsiento::condicionSinCuenta() {
    QStringList partes;
    for (const QString& c : columnas().mid(1))
        partes << QStringLiteral("(%1 = ? OR (%1 IS NULL AND ? IS NULL))").arg(c);
    return partes.join(QStringLiteral(" AND "));
}

QVariantList ClaveFilaAsiento::parametrosSinCuenta() const {
    // Drops two values, not one: parametros holds CUENTA twice, at the front. That leaves eighteen
    // for the nine columns of condicionSinCuenta.
    return parametros().mid(2);
}

QVariantList ClaveFilaAsiento::parametros() const {
    QVariantList p;
    p.reserve(valores.size() * 2);
    // The two copies stand side by side because each column's two placeholders are neighbours in
    // the condition.
    for (const QVariant& v : valores) p << v << v;
    return p;
}

GrillaAsientos::GrillaAsientos(QObject* padre) : QAbstractTableModel(padre) {
    filas_.emplace_back();
}

// The totals add rounded cells, so a change of decimals can alter every term and the sums have to
// be rebuilt from the rows.
void GrillaAsientos::fijarDecimales(int decimales) {
    decimales_ = decimales;
    recalcularSumas();
}

void GrillaAsientos::Inicializar(bool datosCabecera) {
    beginResetModel();
    filas_.clear();
    filas_.emplace_back();
    // conDatosCabecera recognises the wide grid by this exact count of 16, so the two numbers must
    // change together.
    columnas_ = datosCabecera ? 16 : 14;
    sumaDebe_ = sumaHaber_ = Moneda();
    endResetModel();
}

void GrillaAsientos::Cargar(std::vector<FilaAsiento> filas) {
    beginResetModel();
    filas_ = std::move(filas);
    // A load without rows still leaves one blank row, as the constructor and Inicializar do, so
    // grid row 1 exists.
    if (filas_.empty()) filas_.emplace_back();
    marcarGuardados();
    recalcularSumas();
    endResetModel();
}

// Only amounts get a new reference here. A changed account stays pending until fijarClaveCuenta
// puts it into the key.
void GrillaAsientos::marcarGuardados() {
    for (FilaAsiento& f : filas_) {
        f.debeGuardado = f.debe;
        f.haberGuardado = f.haber;
    }
}

// Header rows carry the voucher's name in `cuenta`, hence the test of the row type. Outer blanks
// and letter case do not count as a change: "1101 " against "1101" is nothing to write.
bool GrillaAsientos::cuentaPorGrabar(const FilaAsiento& f) {
    return f.tipo == TipoFila::Linea && !f.clave.vacia() &&
           f.cuenta.trimmed().compare(f.clave.cuenta().trimmed(), Qt::CaseInsensitive) != 0;
}

QStringList GrillaAsientos::comprobantesModificados(
    const std::function<QString(const ClaveFilaAsiento&)>& claveComprobante) const {
    QStringList r;
    QSet<QString> vistos;
    for (const FilaAsiento& f : filas_) {
        // The amounts are compared unrounded, and an empty cell differs from one holding zero.
        if (f.clave.vacia() ||
            (f.debe == f.debeGuardado && f.haber == f.haberGuardado && !cuentaPorGrabar(f)))
            continue;
        const QString k = claveComprobante ? claveComprobante(f.clave) : f.clave.comprobante();
        // Repeats are judged by the grouping key but the voucher's own name is returned, so "X"
        // and "x" give one entry, named as the first changed line has it, when the callback gives
        // both the same key.
        if (vistos.contains(k)) continue;
        vistos.insert(k);
        r << f.clave.comprobante();
    }
    return r;
}

QString GrillaAsientos::titulo(int columna) const {
    if (columna >= 0 && columna < kTitulos.size()) return kTitulos.at(columna);
    if (conDatosCabecera()) {
        if (columna == col::kCuentaPrincipal) return QStringLiteral("Cuenta principal");
        if (columna == col::kProvincia) return QStringLiteral("Provincia");
    }
    return QString();
}

QString GrillaAsientos::textoImporte(const Moneda& importe) const {
    // Rounded as the totals count it and "GRABAR" writes it.
    return importe.texto(decimales_, false, locale_, Moneda::Redondeo::MitadPar);
}

QString GrillaAsientos::TextMatrix(qint64 filaGrilla, int columna) const {
    if (filaGrilla == 0) return titulo(columna);
    // A row outside the grid gives an empty text here, whereas fila would throw.
    if (filaGrilla < 1 || filaGrilla >= Rows()) return QString();
    const FilaAsiento& f = fila(filaGrilla);
    const auto textoOpcional = [this](const std::optional<Moneda>& m) {
        return m ? textoImporte(*m) : QString();
    };
    switch (columna) {
        case col::kLinea:
            return f.tipo == TipoFila::Linea ? QString::number(f.linea) : QString();
        case col::kCuenta:
            return f.cuenta;
        case col::kDescripcion:
            return f.descripcion;
        case col::kDebe:
            return textoOpcional(f.debe);
        case col::kHaber:
            return textoOpcional(f.haber);
        // The key is kept in the row's `clave` and its column stays blank.
        case col::kClave:
            return QString();
        case col::kLibro:
            return f.libro;
        case col::kNetoGrav:
            return textoOpcional(f.netoGravado);
        case col::kNoGrav:
            return textoOpcional(f.noGravado);
        case col::kImpIva:
            return textoOpcional(f.impIva);
        case col::kImpIvaRec:
            return textoOpcional(f.impIvaRec);
        case col::kTotal:
            return textoOpcional(f.total);
        case col::kCuentaPrincipal:
            return f.cuentaPrincipal;
        case col::kProvincia:
            return f.provincia;
        default:
            return QString();
    }
}

bool GrillaAsientos::esEditable(qint64 filaGrilla, int columna) const {
    if (filaGrilla < 1 || filaGrilla >= Rows()) return false;
    const FilaAsiento& f = fila(filaGrilla);
    return (columna == col::kCuenta && f.cuentaEditable) || (columna == col::kDebe && f.debeEditable) ||
           (columna == col::kHaber && f.haberEditable);
}

std::optional<quint32> GrillaAsientos::fondo(qint64 filaGrilla, int columna) const {
    if (filaGrilla < 1 || filaGrilla >= Rows()) return std::nullopt;
    const FilaAsiento& f = fila(filaGrilla);
    // The order of the tests sets the priority: a header's blue wins over the editable grey, and
    // the grey over the cyan. Column 0 of a header keeps the grid's own background.
    if (f.tipo == TipoFila::Cabecera && columna >= 1) return color::kAzul;
    if (esEditable(filaGrilla, columna)) return color::kGrisEditable;
    if (columna == col::kImpIva && f.ivaCian) return color::kCian;
    return std::nullopt;
}

// An empty cell counts as zero. Rounding each cell before adding keeps the totals equal to what is
// shown: with two decimals, two cells of 0.004 show as 0.00 and add up to 0.00, not to 0.01.
Moneda GrillaAsientos::redondeado(const std::optional<Moneda>& m) const {
    return m ? m->redondeado(decimales_, Moneda::Redondeo::MitadPar) : Moneda();
}

// A column whose sum leaves the money range stays without a total for the rest of the pass, while
// the other column goes on.
void GrillaAsientos::recalcularSumas() {
    sumaDebe_ = sumaHaber_ = Moneda();
    for (const FilaAsiento& f : filas_) {
        if (sumaDebe_) sumaDebe_ = sumaDebe_->mas(redondeado(f.debe));
        if (sumaHaber_) sumaHaber_ = sumaHaber_->mas(redondeado(f.haber));
    }
}

// The key keeps the old account, so the line can still be found in the store and cuentaPorGrabar
// reports the difference.
void GrillaAsientos::fijarCuenta(qint64 filaGrilla, const QString& cuenta, const QString& descripcion,
                                 const QString& columna12) {
    FilaAsiento& f = filaMutable(filaGrilla);
    f.cuenta = cuenta;
    f.descripcion = descripcion;
    f.cuentaPrincipal = columna12;
    const int r = static_cast<int>(filaGrilla - 1);
    emit dataChanged(index(r, 0), index(r, columnas_ - 1));
}

void GrillaAsientos::fijarImporte(qint64 filaGrilla, int columna, Moneda importe) {
    FilaAsiento& f = filaMutable(filaGrilla);
    // Any column other than kDebe is taken as "HABER", so callers must pass one of the two.
    auto& celda = columna == col::kDebe ? f.debe : f.haber;
    std::optional<Moneda>& suma = columna == col::kDebe ? sumaDebe_ : sumaHaber_;
    // Has to be read before the cell is overwritten. With a sum of 100.00 and a cell going from
    // 10.00 to 12.50, the sum becomes 90.00 and then 102.50.
    const Moneda antes = redondeado(celda);
    celda = importe;
    // A sum past the range may come back into it: only a sum in range is kept up by difference.
    if (suma) suma = suma->menos(antes);
    if (suma) suma = suma->mas(redondeado(celda));
    if (!suma) recalcularSumas();
    const int r = static_cast<int>(filaGrilla - 1);
    emit dataChanged(index(r, columna), index(r, columna));
}

// Makes the given account the one the line is known to hold, which ends its pending state when the
// grid shows the same. No signal is needed, since no cell shows the key; a row without a key is
// left as it is.
void GrillaAsientos::fijarClaveCuenta(qint64 filaGrilla, const QString& cuenta) {
    filaMutable(filaGrilla).clave.fijarCuenta(cuenta);
}

void GrillaAsientos::Ordenar(int columna) {
    if (columna < 0 || columna >= columnas_) return;
    emit layoutAboutToBeChanged();
    // The texts are taken once, before any row moves, each with its row's old position. They
    // compare as texts, so line "10" comes before line "9", and the stable sort keeps equal texts
    // in their former order.
    std::vector<std::pair<QString, size_t>> claves;
    claves.reserve(filas_.size());
    for (size_t i = 0; i < filas_.size(); ++i)
        claves.emplace_back(TextMatrix(static_cast<qint64>(i) + 1, columna), i);
    std::stable_sort(claves.begin(), claves.end(), [](const auto& a, const auto& b) {
        return QString::compare(a.first, b.first, Qt::CaseSensitive) < 0;
    });
    std::vector<FilaAsiento> ordenadas;
    ordenadas.reserve(filas_.size());
    // Each old position occurs once, so no row is moved from twice. Key and stored amounts travel
    // inside the row and the totals do not change, but a grid row number kept from before the sort
    // may now mean another line.
    for (const auto& c : claves) ordenadas.push_back(std::move(filas_[c.second]));
    filas_ = std::move(ordenadas);
    emit layoutChanged();
}

int GrillaAsientos::rowCount(const QModelIndex& padre) const {
    // A table has no child rows: Qt expects 0 for any valid parent.
    return padre.isValid() ? 0 : static_cast<int>(filas_.size());
}

int GrillaAsientos::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : columnas_;
}

QVariant GrillaAsientos::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid()) return {};
    const qint64 f = indice.row() + 1;
    switch (rol) {
        case Qt::DisplayRole:
            return TextMatrix(f, indice.column());
        case kRolFondo: {
            const auto c = fondo(f, indice.column());
            return c ? QVariant::fromValue(*c) : QVariant();
        }
        case kRolCabecera:
            return fila(f).tipo == TipoFila::Cabecera &&
                   (indice.column() == col::kCuenta || indice.column() == col::kDescripcion);
        case Qt::TextAlignmentRole:
            // Right-aligns the columns that hold amounts: 3, 4 and 7 to 11. The key and "Libro",
            // at 5 and 6, lie between them and are left out.
            if (indice.column() >= col::kDebe && indice.column() != col::kClave &&
                indice.column() <= col::kTotal && indice.column() != col::kLibro)
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        default:
            return {};
    }
}

QVariant GrillaAsientos::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (rol != Qt::DisplayRole) return {};
    if (orientacion == Qt::Horizontal) return titulo(seccion);
    return QVariant();
}

}  // namespace trelvada::correccion
