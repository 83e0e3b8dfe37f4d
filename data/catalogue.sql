-- Product database schema. Booleans hold -1 (true) and 0 (false). Text keys that the
-- program compares without regard to case are declared NOCASE.

CREATE TABLE Valid_Orientations (
    Orientation_ID   INTEGER PRIMARY KEY,
    Orientation_Desc TEXT COLLATE NOCASE NOT NULL
);

CREATE TABLE Products (
    ID                INTEGER PRIMARY KEY,
    Product_Desc      TEXT NOT NULL,
    Product_Price     REAL NOT NULL DEFAULT 0,
    Product_Rank      REAL NOT NULL DEFAULT 0,
    Product_Available INTEGER NOT NULL DEFAULT -1,
    Orientation_ID    INTEGER NOT NULL REFERENCES Valid_Orientations(Orientation_ID)
);

CREATE TABLE Product_Specs (
    Product_ID      INTEGER NOT NULL REFERENCES Products(ID),
    Orientation_ID  INTEGER NOT NULL REFERENCES Valid_Orientations(Orientation_ID),
    ShearModElas    REAL,
    ModElas         REAL,
    FlexStres       REAL,
    CompPerpPar     REAL,
    CompPerpPerp    REAL,
    CompPar         REAL,
    HorizShr        REAL,
    SizeFact        REAL,
    PlankFlexStress REAL,
    PlankHorizShr   REAL,
    PlankCompPerp   REAL,
    PlankSizeFact   REAL
);

CREATE TABLE Valid_Widths (
    Width_ID   INTEGER PRIMARY KEY,
    Width_Desc REAL NOT NULL UNIQUE
);

CREATE TABLE Valid_Depths (
    Depth_ID     INTEGER PRIMARY KEY,
    Depth_Desc   REAL NOT NULL UNIQUE,
    Default_List INTEGER NOT NULL DEFAULT 0,
    Default_Desc TEXT
);

CREATE TABLE Product_Sizes (
    Size_ID           INTEGER PRIMARY KEY,
    Product_ID        INTEGER NOT NULL REFERENCES Products(ID),
    Width_ID          INTEGER NOT NULL REFERENCES Valid_Widths(Width_ID),
    Depth_ID          INTEGER NOT NULL REFERENCES Valid_Depths(Depth_ID),
    [Column]          INTEGER NOT NULL DEFAULT 0,
    Stud              INTEGER NOT NULL DEFAULT 0,
    Header            INTEGER NOT NULL DEFAULT 0,
    Max_Ply_ID_Column INTEGER NOT NULL DEFAULT 0,
    Max_Ply_ID_Stud   INTEGER NOT NULL DEFAULT 0,
    Max_Ply_ID_Header INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX Product_Sizes_Lookup ON Product_Sizes (Product_ID, Width_ID, Depth_ID);

CREATE TABLE Constants (
    Const_Name  TEXT COLLATE NOCASE NOT NULL,
    Const_Value REAL
);

CREATE TABLE Solution_List (
    Product_ID       INTEGER,
    Width            REAL,
    Plies            INTEGER,
    Depth            REAL,
    Total_Width      REAL,
    Section_Size     REAL,
    Cost             REAL,
    Pass             INTEGER,
    SolutionPossible TEXT
);

CREATE TABLE Nail_Sizes (
    Description TEXT,
    Value       REAL,
    End_Grain   REAL
);

CREATE TABLE Supplemental_HW (
    Manufacturer TEXT,
    Description  TEXT,
    Value        REAL,
    Nailing      TEXT,
    Length       REAL
);

CREATE TABLE Gust_Values (
    BuildingCode TEXT COLLATE NOCASE,
    ExposureType TEXT COLLATE NOCASE,
    ARH_Min      REAL,
    ARH_Max      REAL,
    Gust         REAL,
    Inc_Val      REAL
);

CREATE TABLE Trib_Widths (
    TW_Desc  TEXT,
    TW_Value REAL,
    Stud_Use INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE Notes (
    Note      TEXT,
    Order_Num REAL
);

CREATE TABLE Library (
    BuildingCode TEXT COLLATE NOCASE,
    LibraryInfo  TEXT
);

CREATE TABLE Nailing_Reqs (
    Width_ID    INTEGER,
    Depth_ID    INTEGER,
    Ply         INTEGER,
    Req_Desc_ID INTEGER
);

CREATE TABLE Nailing_Reqs_Descriptions (
    Req_ID   INTEGER PRIMARY KEY,
    Req_Desc TEXT
);

CREATE TABLE User_Information (
    Contact TEXT, Company TEXT, Address TEXT, City TEXT, State TEXT, Zip TEXT,
    Phone TEXT, Fax TEXT, EMail TEXT
);

-- ===================================================================== sample data
-- Generic sample catalogue for trying the program out; not the data of any maker.

INSERT INTO Valid_Orientations VALUES (1, 'EDGE'), (2, 'PLANK');
INSERT INTO Products VALUES (1, '2.0E LVL', 0.5, 1, -1, 1);
INSERT INTO Product_Specs VALUES (1, 1, 125000, 2000000, 2900, 750, 480, 3200, 285, 0.136, 2500, 190, 480, 0.136);
INSERT INTO Valid_Widths VALUES (1, 1.5), (2, 1.75), (3, 3.5), (4, 5.25), (5, 7);
INSERT INTO Valid_Depths VALUES (1, 3.5, -1, '2x4'), (2, 5.5, -1, '2x6'), (3, 7.25, 0, NULL), (4, 11.875, 0, NULL);
INSERT INTO Product_Sizes VALUES (1, 1, 2, 4, -1, -1, -1, 4, 4, 4);
INSERT INTO Constants VALUES ('BLC', 0.85), ('BSF', 1), ('C', 0.9), ('CURV', 1), ('DEFL', 180),
  ('FLAT', 1), ('FORM', 1), ('KCE', 0.418), ('KF', 1), ('TEMP', 1), ('VOL', 1), ('WSF', 1),
  ('PL', 435), ('COLDEFLSTATIC', 2), ('STUDDEFLSTATIC', 2), ('HDRDEFLSTATIC', 1),
  ('STUDDEFL', 180), ('HDRDEFL', 240), ('WALLWIDTH', 5.5);
