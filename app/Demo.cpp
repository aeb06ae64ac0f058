#include "Demo.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <array>
#include <vector>

#include "import/fuentes/ConexionOrigen.h"
#include "import/fuentes/GeneradorSelect.h"
#include "import/fuentes/LectorCsv.h"
#include "import/fuentes/ModeloArchivo.h"
#include "platform/ClsAccesoDatos.h"
#include "platform/ClsUtilidades.h"
#include "platform/Comunes.h"
#include "platform/Moneda.h"

static void iniciarRecursosDemo() {
    Q_INIT_RESOURCE(demo);
}

namespace trelvada::demo {

namespace {

// The bank account of the demo; its DATANET code, the five characters a statement line carries at
// positions 2 to 6 (three of the bank, two of the account); the bank's branch on its cheques.
const QString kBanco = QStringLiteral("11102");
constexpr char kCodigoDatanet[] = "01702";
const QString kSucursalBanco = QStringLiteral("0017");

Moneda importe(const char* texto) {
    return *Moneda::parsear(QString::fromLatin1(texto), QLatin1Char('.'), QChar());
}

// One movement of the bank account: the ledger's line and its counter line, or a line the ledger
// lacks (only on the statement).
struct Movimiento {
    int dia;
    const char* tc;
    int numero;
    bool entrada;       // money in (debit of the bank account)
    const char* monto;  // as the ledger has it
    const char* detalle;
    const char* contra;  // the counter account
    int cheque;          // the bank's voucher number
    // The statement: the day the bank shows it (0: not yet on the statement) and its amount.
    int diaBanco;
    const char* montoBanco;
    const char* conceptoBanco;
};

// A month of the bank account: collections and payments, most shown by the bank on the same day,
// some a day or more later; a deposit the bank rounded differently; a deposit the bank split in two
// lines (linked by hand); and the bank's own charges that the ledger lacks (at the end, with no
// ledger line, for the balancing entry).
const Movimiento kMovimientos[] = {
    {2, "RC", 101, true, "12500.00", "Cobranza Almacenes Roca", "11301", 101, 2, "12500.00",
     "DEPOSITO EFECTIVO"},
    {4, "OP", 55, false, "8430.75", "Pago Papelera Andina", "21101", 4501, 5, "8430.75", "CHEQUE PAGADO"},
    {7, "RC", 102, true, "3200.00", "Cobranza Kiosco Central", "11301", 102, 7, "3200.00",
     "DEPOSITO EFECTIVO"},
    {10, "OP", 56, false, "15890.20", "Pago Lacteos del Valle", "21101", 4502, 11, "15890.20",
     "CHEQUE PAGADO"},
    {14, "RC", 103, true, "27350.40", "Cobranza Supermercado Norte", "11301", 103, 14, "27350.40",
     "DEPOSITO EFECTIVO"},
    {17, "OP", 57, false, "4100.00", "Pago Transportes Sur", "21101", 4503, 18, "4100.00", "CHEQUE PAGADO"},
    {21, "RC", 104, true, "9870.60", "Cobranza Almacenes Roca", "11301", 104, 21, "9870.63",
     "DEPOSITO EFECTIVO"},
    {24, "OP", 58, false, "6215.35", "Pago Envases Litoral", "21101", 4504, 26, "6215.35", "CHEQUE PAGADO"},
    {27, "RC", 105, true, "5400.00", "Cobranza Kiosco Central", "11301", 105, 0, nullptr, nullptr},
    {0, "DEP", 0, true, nullptr, nullptr, nullptr, 105, 27, "3000.00", "DEPOSITO CHEQUES"},
    {0, "DEP", 0, true, nullptr, nullptr, nullptr, 105, 27, "2400.00", "DEPOSITO CHEQUES"},
    {0, "COM", 0, false, nullptr, nullptr, nullptr, 0, 28, "1250.00", "COMISION MANTENIMIENTO CUENTA"},
    {0, "IMP", 0, false, nullptr, nullptr, nullptr, 0, 28, "85.30", "IMPUESTO DEB/CRED"},
};

// The supplier invoices of the month, for account mode: the four paid above and two still owed.
struct Factura {
    int dia;
    int numero;
    const char* monto;
    const char* detalle;
};
const Factura kFacturas[] = {
    {1, 3311, "8430.75", "Factura Papelera Andina"},  {3, 3312, "15890.20", "Factura Lacteos del Valle"},
    {9, 3313, "4100.00", "Factura Transportes Sur"},  {16, 3314, "6215.35", "Factura Envases Litoral"},
    {22, 3315, "2999.99", "Factura Papelera Andina"}, {26, 3316, "1140.00", "Factura Transportes Sur"}};

class Escritor {
  public:
    explicit Escritor(ClsAccesoDatos& datos) : datos_(datos) {}
    void operator()(const QString& sql, const QVariantList& valores = {}) {
        if (!datos_.EjecutarSQL(sql, valores) && error.isEmpty())
            error = datos_.Errores().isEmpty() ? sql : datos_.Errores().first().descripcion;
    }
    QString error;

  private:
    ClsAccesoDatos& datos_;
};

void empresa(Escritor& sql) {
    const std::pair<const char*, const char*> datos[] = {{"NOMBRE", "Distribuidora del Sur S.A."},
                                                         {"TOLERANCIAREDONDEO", "0.05"},
                                                         {"CANTIDADDECIMALES", "2"},
                                                         {"PERIODO", "1"},
                                                         {"EQU_CYB_CREDITOCAJA", "CBNC"},
                                                         {"FECHAOPERDESDE", "01/01/2000"},
                                                         {"FECHAOPERHASTA", "31/12/2099"}};
    for (const auto& [clave, valor] : datos)
        sql("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', ?, ?, 0)",
            {QString::fromLatin1(clave), QString::fromUtf8(valor)});
    // The bank account's import settings: the generic statement file, the amount compared within
    // five cents (the source window then holds the file, see origenBanco).
    sql("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, PoliticaNegocio) VALUES ('DATOS', ?, ?, 0)",
        {QStringLiteral("CONCBCO_CFG") + kBanco, QStringLiteral("11121314151601100000010002||||||"
                                                                "|1|0|0.05")});

    sql("INSERT INTO VT_TA_CPTE (CODIGO, DESCRIPCION) VALUES ('CBNC', 'Ajuste Bancario')");
    sql("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, Letras, X_SUC_DEFAULT, "
        "X_ULTIMO_NRO, "
        "X_NRO_DESDE, X_NRO_HASTA, VenceX) VALUES ('CBNC', 1, 'Ajuste Bancario', '   1', 'X', 1, 0, 1, "
        "99999999, "
        "'2099-12-31')");
    sql("INSERT INTO TA_USUARIOS (Nombre, Clave, UNegocio, verproforma, clasepusa, Administrador) VALUES "
        "('DEMO', ?, '   1', 0, '', 1)",
        {ClsUtilidades::Codificar(QStringLiteral("demo"))});

    const std::tuple<const char*, const char*, int, const char*, const char*, const char*> cuentas[] = {
        {"1", "ACTIVO", 1, nullptr, nullptr, nullptr},
        {"11102", "Banco Federal Cta. Cte.", 0, "DB", "BC", kCodigoDatanet},
        {"11301", "Deudores por Ventas", 0, nullptr, "CL", nullptr},
        {"21101", "Proveedores", 0, nullptr, "PR", nullptr},
        {"41101", "Ventas", 0, nullptr, nullptr, nullptr},
        {"51101", "Compras", 0, nullptr, nullptr, nullptr},
        {"52105", "Gastos Bancarios", 0, nullptr, nullptr, nullptr},
        {"52106", "Impuesto a los Debitos y Creditos", 0, nullptr, nullptr, nullptr}};
    const auto texto = [](const char* t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); };
    for (const auto& [codigo, descripcion, titulo, medio, vista, datanet] : cuentas)
        sql("INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, MedioDePago, TipoVista, "
            "CodTarjeta_ConcAuto) "
            "VALUES (?, ?, ?, ?, ?, ?)",
            {texto(codigo), texto(descripcion), titulo, texto(medio), texto(vista), texto(datanet)});
}

void linea(Escritor& sql, const QString& cuenta, const QDate& fecha, const char* tc, int numero, bool debe,
           Moneda monto, const char* detalle, const QVariant& nroBancario, int secuencia, int asiento) {
    sql("INSERT INTO MV_ASIENTOS (CUENTA, FECHA, Vencimiento, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], "
        "IMPORTE, "
        "Detalle, NroComprobanteBancario, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, "
        "UNEGOCIO, "
        "conciliado) VALUES (?, ?, ?, ?, '0001', ?, 'X', ?, ?, ?, ?, ?, ?, ?, 1, 'A', '   1', 0)",
        {cuenta, fecha, fecha, QString::fromLatin1(tc),
         QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0')),
         debe ? QStringLiteral("D") : QStringLiteral("H"), monto.aVariant(), QString::fromUtf8(detalle),
         nroBancario, secuencia, fecha.month(), asiento});
}

void libroMayor(Escritor& sql, const QDate& mes) {
    int asiento = 100;
    for (const Movimiento& m : kMovimientos) {
        if (!m.monto) continue;
        const QDate fecha = mes.addDays(m.dia - 1);
        const Moneda monto = importe(m.monto);
        const QString cheque =
            QStringLiteral("%1-%2").arg(kSucursalBanco).arg(m.cheque, 6, 10, QLatin1Char('0'));
        ++asiento;
        linea(sql, kBanco, fecha, m.tc, m.numero, m.entrada, monto, m.detalle, cheque, 1, asiento);
        linea(sql, QString::fromLatin1(m.contra), fecha, m.tc, m.numero, !m.entrada, monto, m.detalle,
              QVariant(), 2, asiento);
    }
    for (const Factura& f : kFacturas) {
        const QDate fecha = mes.addDays(f.dia - 1);
        ++asiento;
        linea(sql, QStringLiteral("21101"), fecha, "FC", f.numero, false, importe(f.monto), f.detalle,
              QVariant(), 1, asiento);
        linea(sql, QStringLiteral("51101"), fecha, "FC", f.numero, true, importe(f.monto), f.detalle,
              QVariant(), 2, asiento);
    }
}

// The columns of extracto.csv that feed each statement field, in the order of the source window's
// boxes (FECHA, VENCIMIENTO, TIPO, NUMERO, IMPORTE, CONCEPTO, DEBE, HABER); its amount comes as
// debit and credit.
const std::array<QString, importacion::kCamposOrigen> kColumnasExtracto{
    QStringLiteral("Fecha"),  QStringLiteral("Vencimiento"), QStringLiteral("tc"),
    QStringLiteral("numero"), QStringLiteral("Seleccionar"), QStringLiteral("concepto"),
    QStringLiteral("debe"),   QStringLiteral("haber")};

// The bank account's outside source as the source window stores it after a first import of
// `extracto`: the file, its connection, its table, the field map and the statement generated from
// them, so that "Importar" and "Aceptar" read it.
void origenBanco(Escritor& sql, const QString& extracto) {
    using namespace importacion;
    const QString tabla = LectorCsv::nombreTabla(extracto);
    const auto guardar = [&](const QString& sufijo, const QString& valor, const QVariant& largo = {}) {
        sql("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, valoraux, PoliticaNegocio) VALUES ('DATOS', "
            "?, ?, ?, 0)",
            {claveOrigen(kBanco, sufijo).toUpper(), valor, largo});
    };
    guardar(sufijo::kArchivo, extracto);
    guardar(sufijo::kConexion, cadena::kTexto);
    guardar(sufijo::kSqlPrevia, QStringLiteral("SELECT * FROM ") + nombreCitado(tabla));
    guardar(sufijo::kSql, QString(), GenerarSentencia(kColumnasExtracto, tabla, cadena::kTexto).trimmed());
    guardar(sufijo::kTabla, tabla);
    for (int i = 0; i < kCamposOrigen; ++i) guardar(sufijo::kCampos[i], kColumnasExtracto[i]);
}

// An amount as a bank writes it: thousands with ".", decimals with ",".
QString montoBanco(Moneda m) {
    QString t = m.textoPlano(2);
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    QString entero = t.left(punto);
    for (qsizetype i = entero.size() - 3; i > 0; i -= 3) entero.insert(i, QLatin1Char('.'));
    return entero + QLatin1Char(',') + t.mid(punto + 1);
}

bool escribir(const QString& ruta, const QByteArray& contenido) {
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(contenido) == contenido.size();
}

QByteArray extractoCsv(const QDate& mes) {
    QString t = QStringLiteral("Fecha;Vencimiento;tc;numero;concepto;debe;haber\r\n");
    for (const Movimiento& m : kMovimientos) {
        if (!m.montoBanco) continue;
        const QString fecha = mes.addDays(m.diaBanco - 1).toString(comun::kFormatoFecha);
        const QString monto = montoBanco(importe(m.montoBanco));
        const QString tc = m.entrada ? QStringLiteral("DEP") : QString::fromLatin1(m.tc);
        t += QStringLiteral("%1;%1;%2;%3;%4;%5;%6\r\n")
                 .arg(fecha, m.monto ? (m.entrada ? QStringLiteral("DEP") : QStringLiteral("CHQ")) : tc)
                 .arg(m.cheque, 6, 10, QLatin1Char('0'))
                 .arg(QString::fromLatin1(m.conceptoBanco), m.entrada ? QString() : monto,
                      m.entrada ? monto : QString());
    }
    return t.toUtf8();
}

// The DATANET file: records "M" at fixed positions; a debit of the account is "D".
QByteArray extractoDatanet(const QDate& mes) {
    QByteArray r;
    for (const Movimiento& m : kMovimientos) {
        if (!m.montoBanco) continue;
        const QDate fecha = mes.addDays(m.diaBanco - 1);
        QString l = QStringLiteral("M") + QString::fromLatin1(kCodigoDatanet);
        l += fecha.toString(QStringLiteral("yyyyMMdd")) + fecha.toString(QStringLiteral("yyyyMMdd"));
        l += m.entrada ? QStringLiteral("C") : QStringLiteral("D");
        l += QStringLiteral("%1").arg(importe(m.montoBanco).diezmilesimos() / 100, 17, 10, QLatin1Char('0'));
        l += QStringLiteral("%1").arg(m.cheque, 12, 10, QLatin1Char('0'));
        l += (m.entrada ? QStringLiteral("DEP") : QStringLiteral("CHQ")) + QString(11, QLatin1Char(' '));
        l += QString::fromLatin1(m.conceptoBanco).leftJustified(25);
        r += l.leftJustified(130).toLatin1() + "\r\n";
    }
    return r;
}

QString leerRecurso(const QString& recurso) {
    QFile f(recurso);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// "{PCT:n}" as a number literal, the way amounts enter statement texts.
QString conPorcentajes(const QString& texto) {
    static const QRegularExpression pct(QStringLiteral("\\{PCT:([0-9.]+)\\}"));
    QString r;
    qsizetype desde = 0;
    for (auto it = pct.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        r += texto.mid(desde, m.capturedStart() - desde);
        const auto valor = Moneda::parsear(m.captured(1), QLatin1Char('.'), QChar());
        r += ClsAccesoDatos::ValorSQL(valor ? valor->aVariant() : QVariant(), QLatin1Char('@'));
        desde = m.capturedEnd();
    }
    return r + texto.mid(desde);
}

}  // namespace

QString CrearDemo(const QString& base, const QString& carpeta, const QDate& hoy, ArchivosDemo* archivos) {
    iniciarRecursosDemo();
    const QDate mes = QDate(hoy.year(), hoy.month(), 1).addMonths(-1);
    ClsAccesoDatos datos;
    datos.NombreServidor = QStringLiteral("sqlite");
    datos.NombreBase = base;
    if (!datos.Conectar()) return QStringLiteral("no se pudo crear ") + base;
    Escritor sql(datos);
    empresa(sql);
    libroMayor(sql, mes);
    if (!datos.EjecutarSQL(conPorcentajes(leerRecurso(QStringLiteral(":/trelvada/db/demo/ccostos.sql")))))
        sql.error = datos.Errores().value(0).descripcion;
    if (!sql.error.isEmpty()) return sql.error;

    const QDir extractos(QDir(carpeta).absolutePath());
    ArchivosDemo a{base, extractos.filePath(QStringLiteral("extracto.csv")),
                   extractos.filePath(QStringLiteral("extracto.DAT"))};
    if (!extractos.mkpath(QStringLiteral(".")) || !escribir(a.extracto, extractoCsv(mes)) ||
        !escribir(a.datanet, extractoDatanet(mes)))
        return QStringLiteral("no se pudo escribir el extracto en ") + carpeta;
    origenBanco(sql, a.extracto);
    if (!sql.error.isEmpty()) return sql.error;
    if (archivos) *archivos = a;
    return {};
}

}  // namespace trelvada::demo
