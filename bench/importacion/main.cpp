// trelvada-bench-importacion: writes a CSV bank statement of the given size and imports it through
// the program's own "Importar" command (generic outside source, embedded database, headless), then
// prints the peak memory above the program's idle size, as the kernel counts it (VmHWM against
// VmRSS before the import, /proc/self/status). Build it in Release: sanitizers change the figures.
// With --donde the user's SELECT keeps only the movements that meet a condition, so that what the
// reading itself takes shows apart from the rows the list keeps.
//   trelvada-bench-importacion [--mb 300] [--carpeta DIR] [--donde "Sucursal < 109"]
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "core/Sesion.h"
#include "import/ImportacionExtracto.h"
#include "import/OrigenArchivo.h"
#include "platform/Carpetas.h"
#include "platform/DialogosGuionados.h"
#include "platform/Entorno.h"
#include "reconciliation/window/ListaConciliacion.h"
#include "session/Dll_Display.h"

using namespace trelvada;

namespace {

// Binary megabytes: --mb 300 asks for 314,572,800 bytes, and the sizes in the report are counted
// in the same unit.
constexpr qint64 kMega = 1024 * 1024;

// A line of /proc/self/status in MB ("VmRSS", "VmHWM").
double memoria(const char* clave) {
    // Files under /proc report a size of 0, so the text is read whole until its end instead of by
    // its length.
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    // The first line that begins with the key wins. "VmRSS:     20480 kB" loses everything up to
    // the colon, then its padding, then the unit; 20480 / 1024 gives 20 MB.
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(clave))
            return l.mid(l.indexOf(':') + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    // -1 marks a figure that could not be read, since a real one cannot be negative. main prints
    // it as it comes.
    return -1;
}

// The peak so far starts again from the present size.
void reiniciarPico() {
    // Writing 5 to clear_refs makes Linux set VmHWM back to the current VmRSS. Without it the peak
    // would still include what generating the statement took. If the file cannot be opened nothing
    // changes, and VmHWM covers the process since its start.
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// A home-banking export: ten columns, about 200 bytes a line, amounts with two decimals.
qint64 escribirExtracto(const QString& ruta, qint64 bytes) {
    static const char* const kConceptos[] = {"TRANSFERENCIA RECIBIDA",
                                             "PAGO PROVEEDORES",
                                             "DEPOSITO EN EFECTIVO",
                                             "DEBITO AUTOMATICO SERVICIOS",
                                             "COMISION MANTENIMIENTO CUENTA",
                                             "ACREDITACION HABERES",
                                             "CHEQUE COMPENSADO",
                                             "IMPUESTO LEY 25413"};
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    QByteArray buffer =
        "Fecha;Fecha Valor;Sucursal;Codigo;Referencia;Concepto;Debito;Credito;Saldo;Detalle\r\n";
    // A fixed start makes the same size give the same file in every run, so figures can be
    // compared. It must not be zero: shifts and XORs of zero stay zero, and every line would be
    // equal.
    quint64 x = 88172645463325252ULL;
    qint64 escritos = 0, lineas = 0;
    // Bytes still in the buffer count too, so the file passes the requested size by less than one
    // line. A size of 0 leaves just the heading, and the function returns 0 lines.
    while (escritos + buffer.size() < bytes) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        // Days stop at 28 so that any month, February included, gets a valid date.
        const int dia = static_cast<int>(x % 28) + 1, mes = static_cast<int>((x >> 8) % 12) + 1;
        // The amount is kept in whole cents to avoid rounding: 1234567 is written 12345.67, and 5
        // becomes 0.05 thanks to the padding.
        const qint64 centavos = static_cast<qint64>((x >> 16) % 50000000);
        const bool debito = (x >> 40) & 1;
        const QByteArray importe = QByteArray::number(centavos / 100) + '.' +
                                   QByteArray::number(centavos % 100).rightJustified(2, '0');
        // The fields follow the order of the heading. Branches run from 100 to 999, so the
        // condition "Sucursal < 109" keeps 9 values of 900, about 1% of the lines. Each line fills
        // either Debito or Credito and leaves the other empty.
        buffer += QByteArray::number(dia).rightJustified(2, '0') + '/' +
                  QByteArray::number(mes).rightJustified(2, '0') + "/2024;" +
                  QByteArray::number(dia).rightJustified(2, '0') + '/' +
                  QByteArray::number(mes).rightJustified(2, '0') + "/2024;" +
                  QByteArray::number((x >> 20) % 900 + 100) + ";" +
                  QByteArray::number((x >> 24) % 9000 + 1000) + ";" +
                  QByteArray::number((x >> 12) % 100000000).rightJustified(12, '0') + ";" +
                  kConceptos[(x >> 32) % 8] + ";" + (debito ? importe : QByteArray()) + ";" +
                  (debito ? QByteArray() : importe) + ";" + QByteArray::number(centavos * 3 / 100) +
                  ".00;\"OPERACION " + QByteArray::number(x % 1000000) + " - CUIT 30-" +
                  QByteArray::number((x >> 4) % 100000000).rightJustified(8, '0') +
                  "-9 - RAZON SOCIAL DE LA CONTRAPARTE S.A.\"\r\n";
        ++lineas;
        // Writing out in pieces of about 4 MB keeps the generator's memory small whatever the file
        // size, so that it does not weigh on the idle figure taken later in this same process.
        if (buffer.size() > 4 * kMega) {
            f.write(buffer);
            escritos += buffer.size();
            buffer.clear();
        }
    }
    f.write(buffer);
    return lineas;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Set before anything converts a local time. A TZ with a value is respected; an unset or empty
    // one is replaced.
    if (qEnvironmentVariableIsEmpty("TZ")) qputenv("TZ", ":/etc/localtime");
    QCoreApplication app(argc, argv);
    qint64 mb = 300;
    QString carpeta = QDir::temp().filePath(QStringLiteral("trelvada-bench-importacion"));
    QString donde;
    const QStringList args = app.arguments();
    // An option needs a value after it, so one in last place is ignored, as are unknown names. A
    // size that is not a number reads as 0 and gives a file with no movements.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--mb")) mb = args[i + 1].toLongLong();
        if (args[i] == QLatin1String("--carpeta")) carpeta = args[i + 1];
        if (args[i] == QLatin1String("--donde")) donde = args[i + 1];
    }
    // Everything in the folder is deleted, so --carpeta must name one kept for this bench. The
    // database and statement of an earlier run would otherwise mix with this one.
    QDir(carpeta).removeRecursively();
    QDir().mkpath(carpeta);
    Carpetas::fijarDatos(carpeta);
    Carpetas::fijarDelPrograma(carpeta);
    Carpetas::fijarConfiguracion(QDir(carpeta).filePath(QStringLiteral("config")));

    const QString csv = QDir(carpeta).filePath(QStringLiteral("extracto.csv"));
    const qint64 lineas = escribirExtracto(csv, mb * kMega);

    DialogosGuionados dialogos;
    // This date falls after every generated movement, the latest possible being 28/12/2024. The
    // date printed with the report comes from the real clock instead.
    RelojFijo reloj{QDateTime(QDate(2024, 12, 31), QTime(10, 0, 0))};
    EscritorioRegistrado escritorio;
    core::Sesion sesion{dialogos, reloj, escritorio};
    sesion.datos.NombreServidor = QStringLiteral("sqlite");
    sesion.datos.NombreBase = QDir(carpeta).filePath(QStringLiteral("empresa.db"));
    if (!sesion.datos.Conectar()) {
        std::fprintf(stderr, "no se pudo crear la base\n");
        return 1;
    }
    sesion::Dll_Display aviso;
    conciliacion::ListaConciliacion izquierda{conciliacion::Lado::Izquierda};
    conciliacion::ListaConciliacion derecha{conciliacion::Lado::Derecha};
    izquierda.reiniciar(conciliacion::columnasIzquierda(QStringLiteral("BCO")));
    derecha.reiniciar(conciliacion::columnasDerecha());
    importacion::ConexionOrigen conexion;
    // Plays the user's part in the source dialog: it fills the fields and then accepts, in that
    // order, as the accept handler works on what they hold. The condition is appended as typed and
    // names columns of the file, so it may use Sucursal although the SELECT does not return it.
    const auto llenar = [&](importacion::ModeloArchivo& a) {
        a.Tabla = csv;
        a.cmbTabla.texto = QStringLiteral("extracto");
        a.Sentencia =
            QStringLiteral(
                "SELECT Fecha, [Fecha Valor] AS Vencimiento, Codigo AS tc, Referencia AS numero, Concepto, "
                "Debito AS "
                "debe, Credito AS haber FROM [extracto]") +
            (donde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + donde);
        a.CmdAceptar_Click();
    };
    importacion::OrigenArchivo origen{sesion, conexion, [] { return QStringLiteral("1110101"); }, llenar};
    // The main window's question and tab switch do not belong to the measure.
    struct SinVentana : importacion::SeguimientoImportacion {
        bool PuertaSinGrabar() override { return true; }
        void MostrarListas() override {}
    } sinVentana;
    importacion::ImportacionExtracto importacion{sesion, aviso, izquierda, derecha, origen, sinVentana};
    importacion::ConciliacionAbierta conciliacion;
    conciliacion.idConciliacion = QStringLiteral("1");
    conciliacion.cuenta = QStringLiteral("1110101");

    // Taken once the session, the lists and the importer exist, so their cost belongs to the idle
    // size. The peak is reset next, and the clock starts last.
    const double reposo = memoria("VmRSS");
    reiniciarPico();
    QElapsedTimer cronometro;
    cronometro.start();
    importacion.cmdImportar(conciliacion, {true, false});
    const double segundos = cronometro.elapsed() / 1000.0;
    // Read before the counting query below, whose own memory would otherwise enter the figures.
    const double pico = memoria("VmHWM");
    const double final = memoria("VmRSS");

    Recordset rs = sesion.datos.AbrirConsulta(QStringLiteral("SELECT COUNT(*) FROM MV_CONCILIACION_AUX"));
    const qint64 guardadas = rs.Campo(0).toLongLong();
    std::printf("Fecha: %s\n\n", qPrintable(QDateTime::currentDateTime().toString(Qt::ISODate)));
    std::printf(
        "| archivo MB | lineas | guardadas | filas lista | segundos | reposo MB | pico MB | pico sobre "
        "reposo MB "
        "| al terminar MB |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    std::printf("| %lld | %lld | %lld | %lld | %.1f | %.0f | %.0f | %.0f | %.0f |\n",
                static_cast<long long>(QFileInfo(csv).size() / kMega), static_cast<long long>(lineas),
                static_cast<long long>(guardadas), static_cast<long long>(derecha.cantidadMostradas()),
                segundos, reposo, pico, pico - reposo, final);
    for (const auto& m : dialogos.mensajes()) std::printf("\nMensaje: %s\n", qPrintable(m.texto));
    // Without a condition every line written must have been stored, or the exit code is 2. With
    // one, fewer rows are expected, so the count is not judged.
    return guardadas == lineas || !donde.isEmpty() ? 0 : 2;
}
