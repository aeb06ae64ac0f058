-- Users, menu tasks and the access log as the start-up reads and writes them.

-- One row per user and system. On the embedded engine the password's stored form lives in Clave
-- and reads as Password, the suite's column name; a row without a system belongs to this program.
DROP TABLE TA_USUARIOS;
CREATE TABLE TA_USUARIOS (
    Nombre TEXT COLLATE NOCASE NOT NULL,
    SISTEMA TEXT COLLATE NOCASE NOT NULL DEFAULT 'VELK',
    Clave TEXT,
    Password TEXT GENERATED ALWAYS AS (Clave) VIRTUAL,
    UNegocio TEXT,
    verproforma INTEGER DEFAULT 0,
    clasepusa TEXT,
    Administrador INTEGER DEFAULT 0,
    PRIMARY KEY (Nombre, SISTEMA)
);

-- The menu of the suite and the tasks granted to each user.
CREATE TABLE IF NOT EXISTS TA_MENU (
    Clave TEXT COLLATE NOCASE PRIMARY KEY,
    Nombre TEXT,
    Proceso TEXT
);

CREATE TABLE IF NOT EXISTS TA_TAREAS (
    USUARIO TEXT COLLATE NOCASE NOT NULL,
    TAREA TEXT COLLATE NOCASE NOT NULL
);
CREATE INDEX IF NOT EXISTS IX_TA_TAREAS_USUARIO ON TA_TAREAS (USUARIO);

-- One row per program start.
DROP TABLE Control_Acceso;
CREATE TABLE Control_Acceso (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Maquina TEXT,
    Usuario TEXT COLLATE NOCASE,
    Formulario TEXT,
    Tarea TEXT,
    Ingreso TEXT,
    NombreUsuario TEXT
);
