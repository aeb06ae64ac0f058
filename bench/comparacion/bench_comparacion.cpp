// Times the automatic comparison alone (the pairing and the writing of its decisions into the
// lists) on lists made in memory, at growing sizes, for a few field choices. It reads and writes
// nothing stored, so it prices the matching itself, without the program around it.
//
//   bench_comparacion [rows a side ...]      (default: 10000 100000)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <random>

#include "reconciliation/matching/Emparejamiento.h"

using namespace trelvada;
using namespace trelvada::conciliacion;

namespace {

constexpr int kRepeticiones = 5;

struct Listas {
    std::vector<FilaLista> izquierda, derecha;
};

// A year of ledger lines and a statement with as many movements, as the program's benchmark makes
// them: 60% the same movement, 20% a few cents off, 10% the same amount on another date, 10%
// unrelated; the statement in another order.
Listas generar(qint64 n, unsigned semilla) {
    std::mt19937_64 azar(semilla);
    const QDate inicio(2024, 1, 1);
    auto dia = [&] { return inicio.addDays(static_cast<qint64>(azar() % 365)); };
    auto importe = [&] {
        return Moneda::desdeDiezmilesimos(static_cast<std::int64_t>(100 + azar() % 4999901) * 100);
    };
    Listas l;
    l.izquierda.reserve(static_cast<size_t>(n));
    l.derecha.reserve(static_cast<size_t>(n));
    for (qint64 i = 0; i < n; ++i) {
        FilaLista a;
        a.id = i + 1;
        a.fecha = dia();
        a.vencimiento = a.fecha;
        a.importe = importe();
        a.tc = QStringLiteral("RC");
        a.concepto = QStringLiteral("Movimiento %1").arg(i + 1);
        a.cheque = QString::number(i + 1);
        l.izquierda.push_back(a);

        FilaLista b = a;
        b.id = n + i + 1;
        b.cheque.clear();
        b.comprobante = QStringLiteral("%1").arg(i + 1, 12, 10, QLatin1Char('0'));
        const auto tirada = azar() % 10;
        if (tirada >= 6 && tirada < 8)
            b.importe = *a.importe + Moneda::desdeDiezmilesimos(tirada == 6 ? 300 : -300);
        else if (tirada == 8)
            b.fecha = b.fecha.addDays(3);
        else if (tirada == 9) {
            b.fecha = dia();
            b.importe = importe();
        }
        l.derecha.push_back(b);
    }
    std::shuffle(l.derecha.begin(), l.derecha.end(), azar);
    return l;
}

struct Escenario {
    const char* nombre;
    std::initializer_list<int> cajas;
    std::int64_t toleranciaDiezmilesimos;
};

// The fastest of kRepeticiones runs, in milliseconds, each on fresh lists.
double medir(const Listas& datos, const CamposComparados& campos, Moneda tolerancia, qint64& pares) {
    double mejor = 1e300;
    for (int k = 0; k < kRepeticiones; ++k) {
        ListaConciliacion izquierda(Lado::Izquierda), derecha(Lado::Derecha);
        izquierda.agregar(datos.izquierda);
        derecha.agregar(datos.derecha);
        QElapsedTimer t;
        t.start();
        const Emparejamiento e = emparejar(izquierda, derecha, campos, tolerancia);
        aplicarEmparejamiento(e, izquierda, derecha);
        mejor = std::min(mejor, static_cast<double>(t.nsecsElapsed()) / 1e6);
        pares = e.pares;
    }
    return mejor;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::vector<qint64> tamanos;
    for (int i = 1; i < argc; ++i) tamanos.push_back(QString::fromLocal8Bit(argv[i]).toLongLong());
    if (tamanos.empty()) tamanos = {10000, 100000};

    const Escenario escenarios[] = {
        {"Importe", {campo::kImporte}, 0},
        {"Fecha+Importe 0.05", {campo::kFecha, campo::kImporte}, 500},
        {"Fecha+Concepto", {campo::kFecha, campo::kConcepto}, 0},
        {"Los seis 0.05", {0, 1, 2, 3, 4, 5}, 500},
    };
    std::printf("Comparison: pairing and writing the decisions, fastest of %d runs\n", kRepeticiones);
    std::printf("%8s  %-20s %10s %10s\n", "rows", "fields", "ms", "pairs");
    for (qint64 n : tamanos) {
        const Listas datos = generar(n, 7);
        for (const Escenario& e : escenarios) {
            CamposComparados campos{};
            for (int c : e.cajas) campos[static_cast<size_t>(c)] = true;
            qint64 pares = 0;
            const double ms =
                medir(datos, campos, Moneda::desdeDiezmilesimos(e.toleranciaDiezmilesimos), pares);
            std::printf("%8lld  %-20s %10.2f %10lld\n", static_cast<long long>(n), e.nombre, ms,
                        static_cast<long long>(pares));
        }
    }
    return 0;
}
