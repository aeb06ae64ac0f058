/*
 * Starts other programs of the suite and opens documents through sesion.escritorio. MenuExes trims
 * the extra parameter, builds the argument string, works out the path, launches, and tells the
 * user if nothing started; the launch comes late because it needs both the argument and the path.
 * The steps share local variables by reference, so a step repeated after an error sees the values
 * already set.
 */
#include "session/MenuExes.h"

#include "core/InformaError.h"
#include "core/Sesion.h"
#include "platform/Carpetas.h"
#include "platform/ClsUtilidades.h"
#include "platform/Mensajes.h"
#include "platform/RespuestasError.h"
#include "session/Mensajes.h"
#include "session/ParametrosInicio.h"

namespace trelvada::sesion {

// The 6 skipped characters are the length of "SHELL:". "SHELL:Caja.exe" gives the program's folder
// plus "Caja.exe", while "SHELL:C:\X\a.exe" gives "C:\X\a.exe". The backslash test comes first, or
// the folder would be put before a full path.
QString RutaPrograma(const QString& programa) {
    if (programa.contains(QLatin1Char('\\'))) return programa.mid(6);
    const QString carpeta = ClsUtilidades::CarpetaConBarra(Carpetas::delPrograma());
    if (programa.contains(QLatin1String("SHELL"), Qt::CaseInsensitive)) return carpeta + programa.mid(6);
    return carpeta + programa;
}

void MenuExes(core::Sesion& sesion, const QString& programa, QString& parametroAdicional, qint64& idProceso) {
    idProceso = 0;
    QString argumentos;
    QString ruta;
    const auto preguntar = [&](const ErrorInfo& e) {
        return core::InformaError(sesion.dialogos, sesion.reloj, e,
                                  estilo::kAnularReintentarIgnorar | estilo::kCritico,
                                  QStringLiteral("MenuExes"));
    };
    ejecutarPasos({[&] {
                       const qsizetype blanco = parametroAdicional.indexOf(QLatin1Char(' '));
                       if (blanco >= 0) parametroAdicional = parametroAdicional.mid(blanco + 1);
                   },
                   [&] {
                       argumentos = ArmarParametros(sesion.datos.NombreServidor, sesion.datos.NombreBase,
                                                    sesion.UsuarioActual, sesion.ClaveUsuario,
                                                    parametroAdicional, sesion.CajaActual);
                   },
                   [&] { ruta = RutaPrograma(programa); },
                   [&] {
                       // The single-element list keeps the whole parameter string, blanks
                       // included, as one argument. The 1 only marks success; it is no process
                       // number.
                       if (sesion.escritorio.iniciarPrograma(ruta, {argumentos})) idProceso = 1;
                   },
                   [&] {
                       // Still 0 when the launch was refused, or when it raised an error and the
                       // answer was to go on.
                       if (idProceso == 0)
                           sesion.dialogos.mensaje(mensajes::kOpcionNoImplementada,
                                                   estilo::kSoloAceptar | estilo::kCritico,
                                                   trelvada::mensajes::kTituloAtencion);
                   }},
                  preguntar);
}

void AbrirDocumento(core::Sesion& sesion, const QString& documento, bool minimizado) {
    // Opened without a shell, so a path with blanks needs no quotes; a window state cannot be
    // asked of the desktop's handler.
    (void)minimizado;
    sesion.escritorio.abrirDocumento(documento);
}

}  // namespace trelvada::sesion
