/*
 * Builds the benchmark's data: a fresh SQLite database with ledger lines for two accounts, and two
 * statement files, one fixed-width and one CSV, that carry the same movements. generar keeps the
 * bank account's lines in memory as it inserts them, then walks them again to derive the
 * statements, so the share that matches the ledger is known beforehand. cambiarMayor later reopens
 * that database and alters the bank account only. Each function seeds its own generator and writes
 * the ledger inside one transaction.
 */
#include "GeneradorDatos.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <random>
#include <stdexcept>

#include "platform/ClsAccesoDatos.h"
#include "platform/Moneda.h"

namespace trelvada::bench {

namespace {

// Offsets of 0 to 364 days are added to this date, so ledger dates run from 2024-01-01 to
// 2024-12-30 and stay inside the period the operations ask for.
const QDate kInicio(2024, 1, 1);

struct Linea {
    QDate fecha;
    std::int64_t centavos;  // positive
    bool debe;
    QString numero;
};

// The database call is written as the first argument, so it has already run when d is asked for
// its errors. With an empty error list the message is just the step's name and a colon.
void exigir(bool ok, ClsAccesoDatos& d, const char* que) {
    if (ok) return;
    const QString e = d.Errores().isEmpty() ? QString() : d.Errores().first().descripcion;
    throw std::runtime_error(std::string(que) + ": " + e.toStdString());
}

// An amount of whole cents, bound as the program binds amounts.
QVariant enCentavos(std::int64_t centavos) {
    return Moneda::desdeDiezmilesimos(centavos * 100).aVariant();
}

// Needs an amount that is not negative, because quotient and remainder would each carry the minus
// sign. 12305 gives 123.05 and 97 gives 0.97.
QString importeTexto(std::int64_t centavos) {
    return QStringLiteral("%1.%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

// A DATANET movement line: fixed positions, 130 characters.
QByteArray lineaDatanet(const QString& codigo, const QDate& fecha, std::int64_t centavosConSigno,
                        const QString& cpte, const QString& concepto) {
    // The fields take 1, 5, 8, 8, 1, 17, 12, 3, 11 and 25 characters, 91 in all, and padding
    // brings the line to 130. Texts are cut before being padded, since one extra character would
    // shift every later field.
    QString l = QStringLiteral("M") + codigo.left(5).leftJustified(5);
    l += fecha.toString(QStringLiteral("yyyyMMdd"));
    l += fecha.toString(QStringLiteral("yyyyMMdd"));
    // The sign travels as a letter, so the 17 digits hold the absolute cents: -12305 gives D and
    // 00000000000012305.
    l += centavosConSigno < 0 ? QStringLiteral("D") : QStringLiteral("C");
    l += QStringLiteral("%1").arg(centavosConSigno < 0 ? -centavosConSigno : centavosConSigno, 17, 10,
                                  QLatin1Char('0'));
    l += cpte.left(12).leftJustified(12);
    l += QStringLiteral("DEP");
    l += QString(11, QLatin1Char(' '));
    l += concepto.left(25).leftJustified(25);
    l = l.leftJustified(130);
    return l.toLatin1() + "\r\n";
}

}  // namespace

DatosGenerados generar(const QString& carpeta, std::int64_t n, const Reparto& reparto,
                       std::uint32_t semilla) {
    QDir().mkpath(carpeta);
    DatosGenerados g;
    g.lineas = n;
    g.base = QDir(carpeta).filePath(QStringLiteral("bench-%1.db").arg(n));
    g.datanet = QDir(carpeta).filePath(QStringLiteral("bench-%1.DAT").arg(n));
    g.csv = QDir(carpeta).filePath(QStringLiteral("bench-%1.csv").arg(n));
    // A leftover -wal file could be taken as part of the new database, so the side files go
    // together with the old one.
    QFile::remove(g.base);
    QFile::remove(g.base + QStringLiteral("-wal"));
    QFile::remove(g.base + QStringLiteral("-shm"));

    ClsAccesoDatos d;
    d.NombreServidor = QStringLiteral("sqlite");
    d.NombreBase = g.base;
    exigir(d.Conectar(), d, "conectar");
    exigir(d.EjecutarSQL(QStringLiteral("INSERT INTO MA_CUENTAS (Codigo, CodigoOpcional, Descripcion, "
                                        "Titulo, MedioDePago, CodTarjeta_ConcAuto) "
                                        "VALUES ('11102', '1102', 'Banco', 0, 'DB', '01702'), ('21101', "
                                        "'2101', 'Proveedores', 0, NULL, NULL)")),
           d, "cuentas");

    // All draws come from this one generator in a fixed order, so adding or moving a draw changes
    // the data after it.
    std::mt19937 azar(semilla);
    std::uniform_int_distribution<std::int64_t> importe(100, 5000000);
    std::uniform_int_distribution<int> dia(0, 364);
    std::uniform_real_distribution<double> dado(0.0, 1.0);

    exigir(d.EjecutarSQL(QStringLiteral("BEGIN TRANSACTION")), d, "begin");
    SentenciaPreparada ins = d.Preparar(
        QStringLiteral("INSERT INTO MV_ASIENTOS (CUENTA, FECHA, Vencimiento, TC, SUCURSAL, NUMERO, LETRA, "
                       "[DEBE-HABER], IMPORTE, Detalle, "
                       "NroComprobanteBancario, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, "
                       "TIPO_REG, UNEGOCIO, conciliado) "
                       "VALUES (?, ?, ?, ?, '0001', ?, 'X', ?, ?, ?, ?, 1, ?, ?, 1, 'A', '   1', 0)"));
    std::vector<Linea> banco;
    banco.reserve(static_cast<size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) {
        Linea l{kInicio.addDays(dia(azar)), importe(azar), dado(azar) < 0.5,
                QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0'))};
        banco.push_back(l);
        exigir(ins.Ejecutar({g.cuentaBanco, l.fecha, l.fecha,
                             l.debe ? QStringLiteral("RC") : QStringLiteral("OP"), l.numero,
                             l.debe ? QStringLiteral("D") : QStringLiteral("H"), enCentavos(l.centavos),
                             QStringLiteral("Movimiento %1").arg(i + 1), QStringLiteral("0017-%1").arg(i + 1),
                             l.fecha.month(), static_cast<qlonglong>(i + 1)}),
               d, "mayor banco");
    }
    // Account mode: 2n debit lines and 2n credit lines, half of them paired by amount.
    for (std::int64_t i = 0; i < 4 * n; ++i) {
        const bool debe = i < 2 * n;
        const std::int64_t centavos =
            debe || i % 2 == 0 ? banco[static_cast<size_t>(i % n)].centavos : importe(azar);
        const QDate f = kInicio.addDays(dia(azar));
        exigir(ins.Ejecutar({g.cuentaCuenta, f, f, QStringLiteral("FC"),
                             QStringLiteral("%1").arg(n + i + 1, 8, 10, QLatin1Char('0')),
                             debe ? QStringLiteral("D") : QStringLiteral("H"), enCentavos(centavos),
                             QStringLiteral("Cuenta %1").arg(i + 1), QVariant(), f.month(),
                             static_cast<qlonglong>(n + i + 1)}),
               d, "mayor cuenta");
    }
    exigir(d.EjecutarSQL(QStringLiteral("COMMIT TRANSACTION")), d, "commit");

    // The statements: the bank sees debits of the ledger as credits (positive) and vice versa.
    QFile dat(g.datanet);
    QFile csv(g.csv);
    if (!dat.open(QIODevice::WriteOnly) || !csv.open(QIODevice::WriteOnly))
        throw std::runtime_error("extractos");
    csv.write("Fecha;Vencimiento;tc;numero;concepto;debe;haber\r\n");
    // The within-tolerance differences alternate in sign on the statement's side, so that the
    // checked totals of a comparison still agree within a few cents.
    std::int64_t tolerados = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        const Linea& l = banco[static_cast<size_t>(i)];
        // One draw picks the kind by cumulative shares. With the defaults, 0.5 stays exact, 0.7
        // gets a difference of cents, 0.85 keeps only the amount and 0.95 gets a new amount and
        // date.
        const double tirada = dado(azar);
        QDate fecha = l.fecha;
        std::int64_t centavos = l.centavos;
        QString cpte = QStringLiteral("%1").arg(i + 1, 12, 10, QLatin1Char('0'));
        if (tirada < reparto.exactos) {
        } else if (tirada < reparto.exactos + reparto.tolerancia) {
            // The adjustment is flipped for credit lines so that the signed amount moves by delta
            // either way: with delta 3, a debit of 1000 becomes +1003 and a credit of 1000 becomes
            // -997. The next one moves by -3 and cancels it.
            const std::int64_t delta = tolerados++ % 2 == 0 ? 3 : -3;
            centavos += l.debe ? delta : -delta;
        } else if (tirada < reparto.exactos + reparto.tolerancia + reparto.parciales) {
            // Three days apart, the two sides no longer pair by date although their amounts stay
            // equal.
            fecha = fecha.addDays(3);
            cpte = QStringLiteral("X%1").arg(i + 1, 11, 10, QLatin1Char('0'));
        } else {
            centavos = importe(azar) + 7;
            fecha = kInicio.addDays(dia(azar));
        }
        // A ledger debit is positive here, so it goes out as C in the fixed-width file and under
        // haber in the CSV; a credit goes out as D and under debe.
        const std::int64_t conSigno = l.debe ? centavos : -centavos;
        const QString concepto = QStringLiteral("MOV %1").arg(i + 1);
        dat.write(lineaDatanet(g.codigoDatanet, fecha, conSigno, cpte, concepto));
        const QString f = fecha.toString(QStringLiteral("dd/MM/yyyy"));
        const QString monto = importeTexto(centavos).replace(QLatin1Char('.'), QLatin1Char(','));
        csv.write(
            QStringLiteral("%1;%1;DEP;%2;%3;%4;%5\r\n")
                .arg(f, cpte, concepto, conSigno < 0 ? monto : QString(), conSigno < 0 ? QString() : monto)
                .toLatin1());
    }
    return g;
}

void cambiarMayor(const DatosGenerados& g, std::uint32_t semilla) {
    ClsAccesoDatos d;
    d.NombreServidor = QStringLiteral("sqlite");
    d.NombreBase = g.base;
    exigir(d.Conectar(), d, "conectar");
    // One line in a hundred, but at least one: 1000 lines give 10, and 50 lines give 1.
    const std::int64_t uno = std::max<std::int64_t>(1, g.lineas / 100);
    std::mt19937 azar(semilla);
    exigir(d.EjecutarSQL(QStringLiteral("BEGIN TRANSACTION")), d, "begin");
    // Changed amounts and deleted lines, spread over the account's lines.
    exigir(d.EjecutarSQL(QStringLiteral("UPDATE MV_ASIENTOS SET IMPORTE = IMPORTE + ? WHERE CUENTA = ? AND "
                                        "[NUMERO ASIENTO] % 100 = 17"),
                         {Moneda::desdeEntero(1).aVariant(), g.cuentaBanco}),
           d, "cambios");
    // The bank's entry numbers are 1 to n, so with n = 1000 this removes 53, 153 and so on up to
    // 953: ten lines, none of them among those changed above.
    exigir(d.EjecutarSQL(
               QStringLiteral("DELETE FROM MV_ASIENTOS WHERE CUENTA = ? AND [NUMERO ASIENTO] % 100 = 53"),
               {g.cuentaBanco}),
           d, "bajas");
    SentenciaPreparada ins = d.Preparar(QStringLiteral(
        "INSERT INTO MV_ASIENTOS (CUENTA, FECHA, Vencimiento, TC, SUCURSAL, NUMERO, LETRA, [DEBE-HABER], "
        "IMPORTE, Detalle, "
        "NroComprobanteBancario, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, UNEGOCIO, "
        "conciliado) "
        "VALUES (?, ?, ?, 'RC', '0002', ?, 'X', 'D', ?, 'Alta', NULL, 1, ?, ?, 1, 'A', '   1', 0)"));
    std::uniform_int_distribution<int> dia(0, 364);
    for (std::int64_t i = 0; i < uno; ++i) {
        const QDate f = kInicio.addDays(dia(azar));
        // Entry numbers start after 10n, clear of the 5n that generar used. Amounts go up by 1.00
        // from 123.45.
        exigir(ins.Ejecutar({g.cuentaBanco, f, f, QStringLiteral("%1").arg(i + 1, 8, 10, QLatin1Char('0')),
                             enCentavos(12345 + 100 * i), f.month(),
                             static_cast<qlonglong>(10 * g.lineas + i + 1)}),
               d, "altas");
    }
    exigir(d.EjecutarSQL(QStringLiteral("COMMIT TRANSACTION")), d, "commit");
}

}  // namespace trelvada::bench
