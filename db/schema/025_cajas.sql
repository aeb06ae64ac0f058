-- Cash boxes. The suite keeps them in the admin database ("@Admin_V_TA_Cajas") and shows them
-- through the view V_TA_Cajas; with the admin prefix empty both names reach this one table.
-- IdCajas holds the number right-justified in 4 characters.
CREATE TABLE V_TA_Cajas (
    IdCajas TEXT COLLATE NOCASE PRIMARY KEY,
    Descripcion TEXT
);
