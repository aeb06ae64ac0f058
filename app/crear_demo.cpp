// Builds the demo company's embedded database and its statement file:
//   trelvada-demo-db <database file> <folder for the statement file>
// The ledger lines fall in the previous calendar month, so the default period finds them.
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>

#include "platform/ClsAccesoDatos.h"
#include "platform/ClsUtilidades.h"
#include "platform/Moneda.h"

static void iniciarRecursosDemo() {
    Q_INIT_RESOURCE(demo);
}

namespace {

QString leer(const QString& recurso) {
    QFile f(recurso);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

QString conFechas(QString texto, const QDate& primerDia) {
    texto.replace(QStringLiteral("{MES}"), primerDia.toString(QStringLiteral("yyyy-MM")));
    static const QRegularExpression dia(QStringLiteral("\\{DIA-(\\d\\d)\\}"));
    QString r;
    qsizetype desde = 0;
    for (auto it = dia.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        r += texto.mid(desde, m.capturedStart() - desde);
        r += primerDia.addDays(m.captured(1).toInt() - 1).toString(QStringLiteral("dd/MM/yyyy"));
        desde = m.capturedEnd();
    }
    return r + texto.mid(desde);
}

// "{PCT:n}" as a number literal, the way amounts enter statement texts.
QString conPorcentajes(const QString& texto) {
    static const QRegularExpression pct(QStringLiteral("\\{PCT:([0-9.]+)\\}"));
    QString r;
    qsizetype desde = 0;
    for (auto it = pct.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        r += texto.mid(desde, m.capturedStart() - desde);
        const auto valor = trelvada::Moneda::parsear(m.captured(1), QLatin1Char('.'), QChar());
        r += trelvada::ClsAccesoDatos::ValorSQL(valor ? valor->aVariant() : QVariant(), QLatin1Char('@'));
        desde = m.capturedEnd();
    }
    return r + texto.mid(desde);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    iniciarRecursosDemo();
    if (argc < 3) {
        std::fprintf(stderr, "uso: trelvada-demo-db <base.db> <carpeta del extracto>\n");
        return 2;
    }
    const QString archivo = QString::fromLocal8Bit(argv[1]);
    const QString carpeta = QString::fromLocal8Bit(argv[2]);
    const QDate hoy = QDate::currentDate();
    const QDate primerDia = QDate(hoy.year(), hoy.month(), 1).addMonths(-1);

    trelvada::ClsAccesoDatos datos;
    datos.NombreServidor = QStringLiteral("sqlite");
    datos.NombreBase = archivo;
    if (!datos.Conectar()) {
        std::fprintf(stderr, "no se pudo crear %s\n", qPrintable(archivo));
        return 1;
    }
    QString sql = conFechas(leer(QStringLiteral(":/trelvada/db/demo/demo.sql")), primerDia);
    sql.replace(QStringLiteral("{CLAVE_DEMO}"), trelvada::ClsUtilidades::Codificar(QStringLiteral("demo")));
    sql += QLatin1Char('\n') + conPorcentajes(leer(QStringLiteral(":/trelvada/db/demo/ccostos.sql")));
    if (!datos.EjecutarSQL(sql)) {
        for (const auto& e : datos.Errores()) std::fprintf(stderr, "%s\n", qPrintable(e.descripcion));
        return 1;
    }
    QFile extracto(QDir(carpeta).filePath(QStringLiteral("extracto.csv")));
    if (!extracto.open(QIODevice::WriteOnly)) return 1;
    extracto.write(conFechas(leer(QStringLiteral(":/trelvada/db/demo/extracto.csv")), primerDia).toUtf8());
    std::printf("Base de demostración: %s\nExtracto: %s\n", qPrintable(archivo),
                qPrintable(extracto.fileName()));
    return 0;
}
