// Times the automatic comparison, the icon refresh, the totals and the save at growing list sizes,
// each against a bare baseline of the same work, and prints the ratios.
//
//   bench_comparacion [rows a side ...]      (default: 10000 100000)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>

#include "../../tests/reconciliation/matching/ComparacionLiteral.h"
#include "core/Sesion.h"
#include "platform/DialogosGuionados.h"
#include "platform/Entorno.h"
#include "reconciliation/matching/Comparacion.h"
#include "reconciliation/matching/GrabarConciliacion.h"
#include "reconciliation/matching/IconosVinculo.h"
#include "reconciliation/matching/Totales.h"

using namespace trelvada;
using namespace trelvada::conciliacion;

namespace {

struct Datos {
    std::vector<FilaLista> izquierda, derecha;
};

FilaLista filaVacia(int columnas) {
    FilaLista f;
    for (int c = 0; c < columnas; ++c) f.textos.append(QString());
    return f;
}

// A month of ledger lines and a statement that holds most of them, some with a few cents of
// difference or another date, in another order, plus movements of its own. Amounts repeat.
Datos generar(qint64 n, unsigned semilla) {
    std::mt19937_64 rng(semilla);
    const QStringList conceptos{"COMISION", "DEPOSITO", "TRANSFERENCIA",  "CHEQUE",   "DEBITO AUTOMATICO",
                                "IMPUESTO", "INTERES",  "PAGO PROVEEDOR", "COBRANZA", "SUELDOS"};
    auto fecha = [&](int dia) { return QStringLiteral("%1/03/2024").arg(dia, 2, 10, QLatin1Char('0')); };
    auto importe = [&](std::int64_t centavos) {
        return Moneda::desdeDiezmilesimos(centavos * 100).texto(2, true, QLocale::c());
    };
    Datos d;
    d.izquierda.reserve(static_cast<size_t>(n));
    d.derecha.reserve(static_cast<size_t>(n));
    for (qint64 i = 0; i < n; ++i) {
        FilaLista l = filaVacia(izq::kColumnas);
        const int dia = 1 + static_cast<int>(rng() % 28);
        const std::int64_t centavos = static_cast<std::int64_t>(rng() % 5000000) - 1000000;
        const QString cheque = QString::number(rng() % 100000);
        const QString concepto = conceptos[static_cast<int>(rng() % conceptos.size())];
        l.textos[izq::kId] = QString::number(i + 1);
        l.textos[izq::kFecha] = fecha(dia);
        l.textos[izq::kImporte] = importe(centavos);
        l.textos[izq::kConcepto] = concepto;
        l.textos[izq::kCheque] = cheque;
        l.textos[izq::kTC] = QStringLiteral("CH");
        l.marcada = rng() % 20 == 0;
        d.izquierda.push_back(l);

        FilaLista r = filaVacia(der::kColumnas);
        r.textos[der::kId] = QString::number(1000000 + i);
        const auto tipo = rng() % 10;
        if (tipo < 7) {  // the same movement
            r.textos[der::kFecha] = fecha(dia);
            r.textos[der::kImporte] = importe(centavos + (tipo == 6 ? 3 : 0));
            r.textos[der::kConcepto] = concepto.toLower();
            r.textos[der::kComprobante] = QStringLiteral("000") + cheque;
        } else {  // a movement of the statement alone
            r.textos[der::kFecha] = fecha(1 + static_cast<int>(rng() % 28));
            r.textos[der::kImporte] = importe(static_cast<std::int64_t>(rng() % 5000000) - 1000000);
            r.textos[der::kConcepto] = conceptos[static_cast<int>(rng() % conceptos.size())];
            r.textos[der::kComprobante] = QString::number(rng() % 100000);
        }
        r.textos[der::kTC] = QStringLiteral("ch");
        r.marcada = rng() % 20 == 0;
        d.derecha.push_back(r);
    }
    std::shuffle(d.derecha.begin(), d.derecha.end(), rng);
    return d;
}

double ms(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// The least any amount matching must do: read the amounts, sort one side, search it per row.
double baseImportes(const Datos& d) {
    QElapsedTimer t;
    t.start();
    std::vector<std::int64_t> der;
    der.reserve(d.derecha.size());
    for (const FilaLista& f : d.derecha)
        der.push_back(Moneda::desdeTexto(f.texto(der::kImporte)).diezmilesimos());
    std::sort(der.begin(), der.end());
    std::int64_t hallados = 0;
    for (const FilaLista& f : d.izquierda) {
        const auto a = Moneda::desdeTexto(f.texto(izq::kImporte)).diezmilesimos();
        hallados += std::binary_search(der.begin(), der.end(), a);
    }
    volatile std::int64_t sumidero = hallados;
    (void)sumidero;
    return ms(t);
}

struct Escenario {
    const char* nombre;
    CamposComparados campos;
    const char* tolerancia;
};

CamposComparados campos(std::initializer_list<int> cajas) {
    CamposComparados c{};
    for (int i : cajas) c[i] = true;
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<qint64> tamanos;
    for (int i = 1; i < argc; ++i) tamanos.push_back(QString::fromLocal8Bit(argv[i]).toLongLong());
    if (tamanos.empty()) tamanos = {10000, 100000};

    const std::vector<Escenario> escenarios = {
        {"Importe", campos({campo::kImporte}), "0"},
        {"Importe tol 0.05", campos({campo::kImporte}), "0.05"},
        {"Fecha+Importe", campos({campo::kFecha, campo::kImporte}), "0"},
        {"Fecha+Concepto", campos({campo::kFecha, campo::kConcepto}), "0"},
        {"Los seis", campos({0, 1, 2, 3, 4, 5}), "0.05"},
    };

    std::printf("Comparison (rows a side; time of emparejar + writing into the list models)\n");
    std::printf("%8s  %-18s %10s %10s %10s %8s\n", "rows", "fields", "ms", "pairs", "base ms", "ratio");
    for (qint64 n : tamanos) {
        const Datos d = generar(n, 7);
        const double base = baseImportes(d);
        for (const Escenario& e : escenarios) {
            ListaConciliacion izquierda(Lado::Izquierda), derecha(Lado::Derecha);
            izquierda.agregar(d.izquierda);
            derecha.agregar(d.derecha);
            QElapsedTimer t;
            t.start();
            const Emparejamiento r = emparejar(izquierda.todas(), derecha.todas(), e.campos,
                                               Moneda::desdeTexto(QString::fromLatin1(e.tolerancia)));
            aplicarEmparejamiento(r, izquierda, derecha);
            const double tiempo = ms(t);
            std::printf("%8lld  %-18s %10.1f %10lld %10.1f %8.1f\n", static_cast<long long>(n), e.nombre,
                        tiempo, static_cast<long long>(r.pares), base, tiempo / base);
        }
    }

    // The literal comparison at small sizes, for scale (it grows with the product of the sides).
    std::printf("\nLiteral comparison (pair by pair), fields Fecha+Importe\n");
    for (qint64 n : {1000, 2000, 4000}) {
        Datos d = generar(n, 7);
        QElapsedTimer t;
        t.start();
        ayuda::compararLiteral(d.izquierda, d.derecha, campos({campo::kFecha, campo::kImporte}), Moneda());
        std::printf("%8lld rows  %10.1f ms\n", static_cast<long long>(n), ms(t));
    }

    // Icons, totals and the save at the largest size.
    const qint64 n = tamanos.back();
    Datos d = generar(n, 11);
    {
        ListaConciliacion izquierda(Lado::Izquierda), derecha(Lado::Derecha);
        izquierda.agregar(d.izquierda);
        derecha.agregar(d.derecha);
        aplicarEmparejamiento(
            emparejar(izquierda.todas(), derecha.todas(), campos({campo::kImporte}), Moneda()), izquierda,
            derecha);
        QElapsedTimer t;
        t.start();
        RefrescarIconos(izquierda, derecha);
        std::printf("\nRefrescarIconos, %lld rows a side: %.1f ms\n", static_cast<long long>(n), ms(t));
        t.restart();
        RefrescarIconos(izquierda, derecha);
        std::printf("RefrescarIconos again, lists already in their default order: %.1f ms\n", ms(t));
        d.izquierda = izquierda.todas();
        d.derecha = derecha.todas();
    }

    QTemporaryDir dir;
    DialogosGuionados dialogos;
    RelojFijo reloj{QDateTime(QDate(2024, 3, 15), QTime(10, 30))};
    EscritorioRegistrado escritorio;
    core::Sesion sesion(dialogos, reloj, escritorio);
    sesion.datos.NombreServidor = QStringLiteral("sqlite");
    sesion.datos.NombreBase = dir.filePath(QStringLiteral("bench.db"));
    if (!sesion.datos.Conectar()) {
        std::fprintf(stderr, "no database\n");
        return 1;
    }
    ListaConciliacion izquierda(Lado::Izquierda), derecha(Lado::Derecha);
    izquierda.agregar(d.izquierda);
    derecha.agregar(d.derecha);
    {
        QElapsedTimer t;
        t.start();
        const Totales tot = CalcularTotales(sesion, izquierda, derecha);
        std::printf("CalcularTotales, %lld rows a side: %.1f ms (checked left %s)\n",
                    static_cast<long long>(n), ms(t), qPrintable(tot.totConc));
    }

    QSqlDatabase db = sesion.datos.base();
    {
        QSqlQuery q(db);
        db.transaction();
        q.prepare(QStringLiteral("INSERT INTO MV_CONCILIACION (ID, IDCONCILIACION) VALUES (?, '1')"));
        for (const FilaLista& f : d.izquierda) {
            q.bindValue(0, f.texto(izq::kId).toLongLong());
            q.exec();
        }
        q.prepare(QStringLiteral("INSERT INTO MV_CONCILIACION_AUX (ID, IdConciliacion) VALUES (?, '1')"));
        for (const FilaLista& f : d.derecha) {
            q.bindValue(0, f.texto(der::kId).toLongLong());
            q.exec();
        }
        db.commit();
    }
    // Bare baseline: the same row updates as plain prepared statements in one transaction.
    double base = 0;
    {
        QElapsedTimer t;
        t.start();
        QSqlQuery q(db);
        db.transaction();
        q.prepare(QStringLiteral(
            "UPDATE MV_CONCILIACION SET CONCILIADO = ?, IDCONCAUX = ?, CONCILIADOCON = ? WHERE ID = ?"));
        for (const FilaLista& f : d.izquierda) {
            const qint64 id = f.texto(izq::kId).toLongLong();
            q.bindValue(0, f.marcada ? 1 : 0);
            q.bindValue(1, id);
            q.bindValue(2, f.texto(izq::kConciliadoCon));
            q.bindValue(3, id);
            q.exec();
        }
        q.prepare(QStringLiteral("UPDATE MV_CONCILIACION_AUX SET CONCILIADO = ?, CONCILIA = ? WHERE ID = ?"));
        for (const FilaLista& f : d.derecha) {
            q.bindValue(0, f.marcada ? 1 : 0);
            q.bindValue(1, f.marcada ? f.texto(der::kConcilia) : QString());
            q.bindValue(2, f.texto(der::kId).toLongLong());
            q.exec();
        }
        db.commit();
        base = ms(t);
    }
    bool huboError = false;
    QElapsedTimer t;
    t.start();
    ActualizarDatos(sesion, izquierda, derecha,
                    CabeceraConciliacion{.numero = "1",
                                         .modo = "BCO",
                                         .cuenta = "1110",
                                         .fecha = "15/03/2024",
                                         .observaciones = "",
                                         .fechaDesde = "",
                                         .fechaHasta = "",
                                         .fechaDesde2 = "",
                                         .fechaHasta2 = ""},
                    huboError);
    const double grabar = ms(t);
    std::printf("ActualizarDatos, %lld rows a side: %.1f ms, bare SQLite %.1f ms, ratio %.2f%s\n",
                static_cast<long long>(n), grabar, base, grabar / base, huboError ? " (ERROR)" : "");
    return 0;
}
