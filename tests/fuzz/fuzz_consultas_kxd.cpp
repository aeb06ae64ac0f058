// Any bytes as a query-definition file: the reader and the select-list lookup never crash, read
// only whole records, and a record written back reads the same.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "tools/ConsultasKxd.h"

using namespace trelvada::herramientas;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    QByteArray bytes(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    // Inputs are short: an odd first byte pads them to whole records so records get read.
    if (!bytes.isEmpty() && (bytes[0] & 1))
        bytes.append(QByteArray(kLargoRegistro - bytes.size() % kLargoRegistro, ' '));
    const auto registros = LeerRegistros(bytes);
    if (static_cast<qint64>(registros.size()) != bytes.size() / kLargoRegistro) __builtin_trap();
    for (const auto& r : registros) {
        const QByteArray otra = CodificarRegistro(r);
        if (otra.size() != kLargoRegistro) __builtin_trap();
        const auto vuelta = LeerRegistros(otra);
        if (vuelta.size() != 1 || vuelta[0].titulo != r.titulo || vuelta[0].tabla != r.tabla ||
            vuelta[0].campos != r.campos || vuelta[0].extra != r.extra)
            __builtin_trap();
    }

    static QTemporaryDir dir;
    const QString archivo = QDir(dir.path()).filePath(QStringLiteral("consultas.kxd"));
    {
        QFile f(archivo);
        if (!f.open(QIODevice::WriteOnly)) return 0;
        f.write(bytes);
    }
    const QString tabla = registros.empty() ? QStringLiteral("STK_MA_ARTICULOS") : registros.front().tabla;
    QString campos, primero;
    CamposConsulta(tabla, campos, primero, true, archivo);
    if (campos.trimmed().isEmpty()) __builtin_trap();
    return 0;
}
