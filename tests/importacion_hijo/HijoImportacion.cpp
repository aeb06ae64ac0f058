// The other process of the import's tests: a program that writes a statement file while the
// import reads it, or a second workstation on the database the import's test has open.
//
//   trelvada_hijo_importacion archivo <file>
//       Waits for commands on its input, one per line, and answers "HECHO" after each:
//       AGREGAR <text>   appends the text and a line end to the file (a file still being written)
//       REESCRIBIR       rewrites the file in place, the same size, every digit changed (another
//                        version of it)
//       REESCRIBIR_CON_SU_FECHA  the same, then gives the file back its access and modification
//                        times (as `cp -p`, `rsync -t --inplace` or `touch -r` leave it)
//       CORTAR           cuts the file to half its size, in place (a copy started again)
//       SQL <statement>  runs the statement on the file as a SQLite database (another program
//                        adding to it)
//       ABIERTA <statement>  the same on a connection kept open until the input ends: a database
//                        in WAL mode keeps the change in its -wal, the file itself untouched
//   trelvada_hijo_importacion estacion <database>
//       A workstation with the program's own connection to the database:
//       ABRIR            connects (and reads, as a workstation does)
//       SQL <statement>  runs the statement, committed
//       CERRAR           disconnects
//   It prints "LISTO" once it waits for commands, and ends when its input ends.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/ClsAccesoDatos.h"

namespace {

void decir(const char* texto) {
    std::printf("%s\n", texto);
    std::fflush(stdout);
}

bool agregar(const QString& ruta, const QByteArray& texto) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    return f.write(texto + "\r\n") == texto.size() + 2;
}

bool reescribir(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadWrite)) return false;  // in place: neither truncated nor replaced
    QByteArray b = f.readAll();
    for (char& c : b)
        if (c >= '0' && c <= '9') c = static_cast<char>('0' + (c - '0' + 1) % 10);
    f.seek(0);
    return f.write(b) == b.size();
}

bool reescribirConSuFecha(const QString& ruta) {
    const QByteArray nombre = QFile::encodeName(ruta);
    struct stat antes {};
    if (::stat(nombre.constData(), &antes) != 0 || !reescribir(ruta)) return false;
    const struct timespec tiempos[2] = {antes.st_atim, antes.st_mtim};
    return ::utimensat(AT_FDCWD, nombre.constData(), tiempos, 0) == 0;
}

bool cortar(const QString& ruta) {
    QFile f(ruta);
    return f.resize(f.size() / 2);
}

bool sql(const QString& ruta, const QByteArray& sentencia) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
                  SQLITE_OK &&
              sqlite3_exec(db, sentencia.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The connection ABIERTA keeps; closed when the input ends.
sqlite3* abierta = nullptr;

bool sqlAbierta(const QString& ruta, const QByteArray& sentencia) {
    if (!abierta && sqlite3_open_v2(QFile::encodeName(ruta).constData(), &abierta, SQLITE_OPEN_READWRITE,
                                    nullptr) != SQLITE_OK)
        return false;
    return sqlite3_exec(abierta, sentencia.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) return 2;
    const std::string modo = argv[1];
    const QString ruta = QString::fromLocal8Bit(argv[2]);
    trelvada::ClsAccesoDatos estacion;
    estacion.NombreServidor = QStringLiteral("sqlite");
    estacion.NombreBase = ruta;
    estacion.CrearSiFalta = false;
    decir("LISTO");
    std::string linea;
    while (std::getline(std::cin, linea)) {
        const QByteArray l = QByteArray::fromStdString(linea).trimmed();
        const qsizetype blanco = l.indexOf(' ');
        const QByteArray orden = blanco < 0 ? l : l.left(blanco);
        const QByteArray resto = blanco < 0 ? QByteArray() : l.mid(blanco + 1);
        bool ok = false;
        if (modo == "archivo" && orden == "AGREGAR")
            ok = agregar(ruta, resto);
        else if (modo == "archivo" && orden == "REESCRIBIR")
            ok = reescribir(ruta);
        else if (modo == "archivo" && orden == "REESCRIBIR_CON_SU_FECHA")
            ok = reescribirConSuFecha(ruta);
        else if (modo == "archivo" && orden == "ABIERTA")
            ok = sqlAbierta(ruta, resto);
        else if (modo == "archivo" && orden == "CORTAR")
            ok = cortar(ruta);
        else if (modo == "archivo" && orden == "SQL")
            ok = sql(ruta, resto);
        else if (modo == "estacion" && orden == "ABRIR")
            ok = estacion.Conectar() &&
                 estacion.EjecutarSQL(QStringLiteral("SELECT COUNT(*) FROM TA_CONFIGURACION"));
        else if (modo == "estacion" && orden == "SQL")
            ok = estacion.EjecutarSQL(QString::fromUtf8(resto));
        else if (modo == "estacion" && orden == "CERRAR") {
            estacion.Desconectar();
            ok = true;
        }
        decir(ok ? "HECHO" : "FALLO");
    }
    sqlite3_close(abierta);
    return 0;
}
