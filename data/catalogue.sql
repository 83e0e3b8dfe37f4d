-- Product database schema. Booleans hold -1 (true) and 0 (false). Text keys that the
-- program compares without regard to case are declared NOCASE.

-- The catalogue's version. Raise it with every change of this file: each user of a shared
-- installation then gets the new catalogue in place of their copy, keeping the design
-- constants they changed.
PRAGMA user_version = 1;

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
-- Generic sample data for trying the program out.  The products, prices, design values,
-- sizes, hardware and texts below are illustrative only; they are not the published data
-- of any maker and must not be used for real designs.

INSERT INTO Valid_Orientations VALUES (1, 'EDGE'), (2, 'PLANK');

-- Products.  Product_Price is the price per square inch of section; Product_Rank is the
-- order of the product list.  1.7E LVL is withdrawn (not available); 2.2E LVL is sold as
-- header stock only.
INSERT INTO Products (ID, Product_Desc, Product_Price, Product_Rank, Product_Available, Orientation_ID) VALUES
  (1, '1.9E LVL', 0.52, 2, -1, 1),
  (2, '2.0E LVL', 0.56, 1, -1, 1),
  (3, '2.2E LVL', 0.68, 3, -1, 1),
  (4, '1.8E PSL', 0.78, 9, -1, 1),
  (5, '2.0E PSL', 0.88, 10, -1, 1),
  (6, '1.3E LSL', 0.45, 5, -1, 1),
  (7, '1.55E LSL', 0.52, 6, -1, 1),
  (8, '1.55E LSL Plank', 0.54, 7, -1, 2),
  (9, '1.7E LVL', 0.5, 4, 0, 1),
  (10, '1.75E LSL', 0.6, 8, -1, 1);

-- Reference design values in psi, one row per product for its own orientation.
-- SizeFact is the exponent of the size factor (12 / depth) ^ SizeFact.
INSERT INTO Product_Specs (Product_ID, Orientation_ID, ShearModElas, ModElas, FlexStres,
    CompPerpPar, CompPerpPerp, CompPar, HorizShr, SizeFact,
    PlankFlexStress, PlankHorizShr, PlankCompPerp, PlankSizeFact) VALUES
  (1, 1, 118750, 1900000, 2600, 750, 480, 2510, 285, 0.136, 2300, 150, 480, 0.136),
  (2, 1, 125000, 2000000, 2800, 750, 480, 2750, 285, 0.136, 2600, 150, 480, 0.136),
  (3, 1, 137500, 2200000, 3100, 900, 550, 3200, 285, 0.111, 2800, 190, 550, 0.111),
  (4, 1, 112500, 1800000, 2400, 680, 545, 2500, 290, 0.111, 2400, 230, 545, 0.111),
  (5, 1, 125000, 2000000, 2900, 750, 625, 2900, 290, 0.111, 2800, 230, 625, 0.111),
  (6, 1, 81250, 1300000, 1700, 680, 480, 1400, 400, 0.092, 1850, 150, 480, 0.092),
  (7, 1, 96875, 1550000, 2325, 800, 600, 2170, 310, 0.092, 2500, 150, 600, 0.092),
  (8, 2, 96875, 1550000, 2500, 800, 600, 2170, 150, 0.092, 2500, 150, 600, 0.092),
  (9, 1, 106250, 1700000, 2250, 680, 480, 2100, 285, 0.136, 2000, 120, 480, 0.136),
  (10, 1, 109375, 1750000, 2600, 900, 750, 2550, 400, 0.092, 2750, 150, 750, 0.092);

-- Ply widths in inches; Width_ID is also the display order.
INSERT INTO Valid_Widths (Width_ID, Width_Desc) VALUES
  (1, 1.5),
  (2, 1.75),
  (3, 3.5),
  (4, 5.25),
  (5, 7);

-- Depths in inches.  Default_List marks the wall depths offered as the default wall
-- depth; 9.5 was added after the others, so its identifier is out of depth order.
INSERT INTO Valid_Depths (Depth_ID, Depth_Desc, Default_List, Default_Desc) VALUES
  (1, 3.5, -1, '2x4 Wall (3 1/2")'),
  (2, 5.25, 0, NULL),
  (3, 5.5, -1, '2x6 Wall (5 1/2")'),
  (4, 7, 0, NULL),
  (5, 7.25, -1, '2x8 Wall (7 1/4")'),
  (6, 9.25, 0, NULL),
  (7, 11.25, 0, NULL),
  (8, 11.875, 0, NULL),
  (9, 14, 0, NULL),
  (10, 16, 0, NULL),
  (11, 18, 0, NULL),
  (12, 9.5, 0, NULL);

-- Sizes offered per product: ply width and depth, the member types the size is sold for
-- (-1 yes, 0 no) and the largest number of plies for each of them.
INSERT INTO Product_Sizes (Size_ID, Product_ID, Width_ID, Depth_ID, [Column], Stud, Header,
    Max_Ply_ID_Column, Max_Ply_ID_Stud, Max_Ply_ID_Header) VALUES
  (1, 1, 1, 1, -1, -1, 0, 3, 2, 0),
  (2, 1, 1, 3, -1, -1, 0, 3, 2, 0),
  (3, 1, 1, 5, -1, -1, 0, 3, 2, 0),
  (4, 1, 1, 6, -1, -1, 0, 3, 2, 0),
  (5, 1, 2, 1, -1, -1, 0, 4, 2, 0),
  (6, 1, 2, 3, -1, -1, -1, 4, 2, 4),
  (7, 1, 2, 5, -1, -1, -1, 4, 2, 4),
  (8, 1, 2, 6, -1, -1, -1, 4, 2, 4),
  (9, 1, 2, 12, -1, -1, -1, 4, 2, 4),
  (10, 1, 2, 7, -1, -1, -1, 4, 2, 4),
  (11, 1, 2, 8, -1, -1, -1, 4, 2, 4),
  (12, 1, 2, 9, -1, 0, -1, 4, 0, 4),
  (13, 1, 2, 10, 0, 0, -1, 0, 0, 4),
  (14, 1, 2, 11, 0, 0, -1, 0, 0, 4),
  (15, 1, 3, 1, -1, 0, 0, 2, 0, 0),
  (16, 1, 3, 3, -1, 0, 0, 2, 0, 0),
  (17, 1, 3, 5, -1, 0, -1, 2, 0, 2),
  (18, 1, 3, 6, -1, 0, -1, 2, 0, 2),
  (19, 1, 3, 12, 0, 0, -1, 0, 0, 2),
  (20, 1, 3, 7, -1, 0, -1, 2, 0, 2),
  (21, 1, 3, 8, -1, 0, -1, 2, 0, 2),
  (22, 1, 3, 9, 0, 0, -1, 0, 0, 2),
  (23, 1, 3, 10, 0, 0, -1, 0, 0, 2),
  (24, 1, 3, 11, 0, 0, -1, 0, 0, 2),
  (25, 2, 1, 1, -1, -1, 0, 3, 2, 0),
  (26, 2, 1, 3, -1, -1, 0, 3, 2, 0),
  (27, 2, 1, 5, -1, -1, 0, 3, 2, 0),
  (28, 2, 1, 6, -1, -1, 0, 3, 2, 0),
  (29, 2, 2, 1, -1, -1, 0, 4, 2, 0),
  (30, 2, 2, 3, -1, -1, -1, 4, 2, 4),
  (31, 2, 2, 5, -1, -1, -1, 4, 2, 4),
  (32, 2, 2, 6, -1, -1, -1, 4, 2, 4),
  (33, 2, 2, 12, -1, -1, -1, 4, 2, 4),
  (34, 2, 2, 7, -1, -1, -1, 4, 2, 4),
  (35, 2, 2, 8, -1, -1, -1, 4, 2, 4),
  (36, 2, 2, 9, -1, 0, -1, 4, 0, 4),
  (37, 2, 2, 10, -1, 0, -1, 4, 0, 4),
  (38, 2, 2, 11, 0, 0, -1, 0, 0, 4),
  (39, 2, 3, 1, -1, 0, 0, 2, 0, 0),
  (40, 2, 3, 3, -1, 0, 0, 2, 0, 0),
  (41, 2, 3, 5, -1, 0, -1, 2, 0, 2),
  (42, 2, 3, 6, -1, 0, -1, 2, 0, 2),
  (43, 2, 3, 12, -1, 0, -1, 2, 0, 2),
  (44, 2, 3, 7, -1, 0, -1, 2, 0, 2),
  (45, 2, 3, 8, -1, 0, -1, 2, 0, 2),
  (46, 2, 3, 9, -1, 0, -1, 2, 0, 2),
  (47, 2, 3, 10, 0, 0, -1, 0, 0, 2),
  (48, 2, 3, 11, 0, 0, -1, 0, 0, 2),
  (49, 2, 4, 3, -1, 0, 0, 1, 0, 0),
  (50, 2, 4, 5, -1, 0, -1, 1, 0, 1),
  (51, 2, 4, 6, -1, 0, -1, 1, 0, 1),
  (52, 2, 4, 12, 0, 0, -1, 0, 0, 1),
  (53, 2, 4, 7, -1, 0, -1, 1, 0, 1),
  (54, 2, 4, 8, -1, 0, -1, 1, 0, 1),
  (55, 2, 4, 9, 0, 0, -1, 0, 0, 1),
  (56, 2, 4, 10, 0, 0, -1, 0, 0, 1),
  (57, 2, 4, 11, 0, 0, -1, 0, 0, 1),
  (58, 2, 5, 5, -1, 0, 0, 1, 0, 0),
  (59, 2, 5, 6, -1, 0, -1, 1, 0, 1),
  (60, 2, 5, 12, 0, 0, -1, 0, 0, 1),
  (61, 2, 5, 7, -1, 0, -1, 1, 0, 1),
  (62, 2, 5, 8, -1, 0, -1, 1, 0, 1),
  (63, 2, 5, 9, 0, 0, -1, 0, 0, 1),
  (64, 2, 5, 10, 0, 0, -1, 0, 0, 1),
  (65, 2, 5, 11, 0, 0, -1, 0, 0, 1),
  (66, 3, 2, 5, 0, 0, -1, 0, 0, 4),
  (67, 3, 2, 6, 0, 0, -1, 0, 0, 4),
  (68, 3, 2, 12, 0, 0, -1, 0, 0, 4),
  (69, 3, 2, 7, 0, 0, -1, 0, 0, 4),
  (70, 3, 2, 8, 0, 0, -1, 0, 0, 4),
  (71, 3, 2, 9, 0, 0, -1, 0, 0, 4),
  (72, 3, 2, 10, 0, 0, -1, 0, 0, 4),
  (73, 3, 2, 11, 0, 0, -1, 0, 0, 4),
  (74, 3, 3, 5, 0, 0, -1, 0, 0, 2),
  (75, 3, 3, 6, 0, 0, -1, 0, 0, 2),
  (76, 3, 3, 12, 0, 0, -1, 0, 0, 2),
  (77, 3, 3, 7, 0, 0, -1, 0, 0, 2),
  (78, 3, 3, 8, 0, 0, -1, 0, 0, 2),
  (79, 3, 3, 9, 0, 0, -1, 0, 0, 2),
  (80, 3, 3, 10, 0, 0, -1, 0, 0, 2),
  (81, 3, 3, 11, 0, 0, -1, 0, 0, 2),
  (82, 3, 4, 6, 0, 0, -1, 0, 0, 1),
  (83, 3, 4, 7, 0, 0, -1, 0, 0, 1),
  (84, 3, 4, 8, 0, 0, -1, 0, 0, 1),
  (85, 3, 4, 9, 0, 0, -1, 0, 0, 1),
  (86, 3, 4, 10, 0, 0, -1, 0, 0, 1),
  (87, 3, 4, 11, 0, 0, -1, 0, 0, 1),
  (88, 3, 5, 7, 0, 0, -1, 0, 0, 1),
  (89, 3, 5, 8, 0, 0, -1, 0, 0, 1),
  (90, 3, 5, 9, 0, 0, -1, 0, 0, 1),
  (91, 3, 5, 10, 0, 0, -1, 0, 0, 1),
  (92, 3, 5, 11, 0, 0, -1, 0, 0, 1),
  (93, 4, 3, 1, -1, 0, 0, 2, 0, 0),
  (94, 4, 3, 2, -1, 0, 0, 2, 0, 0),
  (95, 4, 3, 3, -1, 0, 0, 2, 0, 0),
  (96, 4, 3, 4, -1, 0, 0, 2, 0, 0),
  (97, 4, 3, 5, -1, 0, 0, 2, 0, 0),
  (98, 4, 3, 6, -1, 0, 0, 2, 0, 0),
  (99, 4, 3, 7, -1, 0, 0, 2, 0, 0),
  (100, 4, 3, 8, -1, 0, 0, 2, 0, 0),
  (101, 4, 4, 2, -1, 0, 0, 1, 0, 0),
  (102, 4, 4, 3, -1, 0, 0, 1, 0, 0),
  (103, 4, 4, 4, -1, 0, 0, 1, 0, 0),
  (104, 4, 4, 5, -1, 0, 0, 1, 0, 0),
  (105, 4, 4, 6, -1, 0, 0, 1, 0, 0),
  (106, 4, 4, 7, -1, 0, 0, 1, 0, 0),
  (107, 4, 4, 8, -1, 0, 0, 1, 0, 0),
  (108, 4, 5, 4, -1, 0, 0, 1, 0, 0),
  (109, 4, 5, 5, -1, 0, 0, 1, 0, 0),
  (110, 4, 5, 6, -1, 0, 0, 1, 0, 0),
  (111, 4, 5, 7, -1, 0, 0, 1, 0, 0),
  (112, 4, 5, 8, -1, 0, 0, 1, 0, 0),
  (113, 5, 3, 1, -1, 0, 0, 2, 0, 0),
  (114, 5, 3, 2, -1, 0, 0, 2, 0, 0),
  (115, 5, 3, 3, -1, 0, 0, 2, 0, 0),
  (116, 5, 3, 4, -1, 0, 0, 2, 0, 0),
  (117, 5, 3, 5, -1, 0, -1, 2, 0, 2),
  (118, 5, 3, 6, -1, 0, -1, 2, 0, 2),
  (119, 5, 3, 12, 0, 0, -1, 0, 0, 2),
  (120, 5, 3, 7, -1, 0, -1, 2, 0, 2),
  (121, 5, 3, 8, -1, 0, -1, 2, 0, 2),
  (122, 5, 3, 9, 0, 0, -1, 0, 0, 2),
  (123, 5, 3, 10, 0, 0, -1, 0, 0, 2),
  (124, 5, 3, 11, 0, 0, -1, 0, 0, 2),
  (125, 5, 4, 2, -1, 0, 0, 1, 0, 0),
  (126, 5, 4, 4, -1, 0, 0, 1, 0, 0),
  (127, 5, 4, 6, -1, 0, -1, 1, 0, 1),
  (128, 5, 4, 7, -1, 0, -1, 1, 0, 1),
  (129, 5, 4, 8, -1, 0, -1, 1, 0, 1),
  (130, 5, 4, 9, 0, 0, -1, 0, 0, 1),
  (131, 5, 4, 10, 0, 0, -1, 0, 0, 1),
  (132, 5, 4, 11, 0, 0, -1, 0, 0, 1),
  (133, 5, 5, 4, -1, 0, 0, 1, 0, 0),
  (134, 5, 5, 6, -1, 0, -1, 1, 0, 1),
  (135, 5, 5, 7, -1, 0, -1, 1, 0, 1),
  (136, 5, 5, 8, -1, 0, -1, 1, 0, 1),
  (137, 5, 5, 9, 0, 0, -1, 0, 0, 1),
  (138, 5, 5, 10, 0, 0, -1, 0, 0, 1),
  (139, 5, 5, 11, 0, 0, -1, 0, 0, 1),
  (140, 6, 1, 1, -1, -1, 0, 3, 2, 0),
  (141, 6, 1, 3, -1, -1, 0, 3, 2, 0),
  (142, 6, 1, 5, -1, -1, 0, 3, 2, 0),
  (143, 6, 1, 6, -1, -1, 0, 3, 2, 0),
  (144, 6, 1, 7, 0, -1, 0, 0, 2, 0),
  (145, 6, 2, 1, -1, -1, 0, 4, 2, 0),
  (146, 6, 2, 3, -1, -1, 0, 4, 2, 0),
  (147, 6, 2, 5, -1, -1, -1, 4, 2, 3),
  (148, 6, 2, 6, -1, -1, -1, 4, 2, 3),
  (149, 6, 2, 12, -1, -1, -1, 4, 2, 3),
  (150, 6, 2, 7, -1, -1, -1, 4, 2, 3),
  (151, 6, 2, 8, -1, -1, -1, 4, 2, 3),
  (152, 6, 3, 1, -1, 0, 0, 1, 0, 0),
  (153, 6, 3, 3, -1, 0, 0, 1, 0, 0),
  (154, 6, 3, 5, -1, 0, 0, 1, 0, 0),
  (155, 7, 1, 1, -1, -1, 0, 3, 2, 0),
  (156, 7, 1, 3, -1, -1, 0, 3, 2, 0),
  (157, 7, 1, 5, -1, -1, 0, 3, 2, 0),
  (158, 7, 1, 6, -1, -1, 0, 3, 2, 0),
  (159, 7, 1, 7, 0, -1, 0, 0, 2, 0),
  (160, 7, 2, 1, -1, -1, 0, 4, 2, 0),
  (161, 7, 2, 3, -1, -1, -1, 4, 2, 3),
  (162, 7, 2, 5, -1, -1, -1, 4, 2, 3),
  (163, 7, 2, 6, -1, -1, -1, 4, 2, 3),
  (164, 7, 2, 12, -1, -1, -1, 4, 2, 3),
  (165, 7, 2, 7, -1, -1, -1, 4, 2, 3),
  (166, 7, 2, 8, -1, -1, -1, 4, 2, 3),
  (167, 7, 2, 9, -1, 0, -1, 4, 0, 3),
  (168, 7, 2, 10, 0, 0, -1, 0, 0, 3),
  (169, 7, 3, 1, -1, 0, 0, 2, 0, 0),
  (170, 7, 3, 3, -1, 0, 0, 2, 0, 0),
  (171, 7, 3, 5, -1, 0, -1, 2, 0, 2),
  (172, 7, 3, 6, -1, 0, -1, 2, 0, 2),
  (173, 7, 3, 7, -1, 0, -1, 2, 0, 2),
  (174, 7, 3, 8, -1, 0, -1, 2, 0, 2),
  (175, 7, 3, 9, 0, 0, -1, 0, 0, 2),
  (176, 7, 3, 10, 0, 0, -1, 0, 0, 2),
  (177, 8, 2, 1, -1, -1, 0, 3, 1, 0),
  (178, 8, 2, 3, -1, -1, 0, 3, 1, 0),
  (179, 8, 2, 5, -1, -1, -1, 3, 1, 2),
  (180, 8, 2, 6, -1, 0, -1, 3, 0, 2),
  (181, 8, 2, 7, 0, 0, -1, 0, 0, 2),
  (182, 8, 2, 8, 0, 0, -1, 0, 0, 2),
  (183, 8, 3, 1, -1, 0, 0, 1, 0, 0),
  (184, 8, 3, 3, -1, 0, 0, 1, 0, 0),
  (185, 8, 3, 5, -1, 0, 0, 1, 0, 0),
  (186, 9, 1, 1, 0, -1, 0, 0, 2, 0),
  (187, 9, 1, 3, 0, -1, 0, 0, 2, 0),
  (188, 9, 1, 5, 0, -1, 0, 0, 2, 0),
  (189, 9, 2, 1, -1, -1, 0, 3, 2, 0),
  (190, 9, 2, 3, -1, -1, 0, 3, 2, 0),
  (191, 9, 2, 5, -1, -1, 0, 3, 2, 0),
  (192, 9, 2, 6, -1, -1, 0, 3, 2, 0),
  (193, 9, 2, 7, -1, 0, 0, 3, 0, 0),
  (194, 9, 2, 8, -1, 0, 0, 3, 0, 0),
  (195, 10, 1, 1, 0, -1, 0, 0, 2, 0),
  (196, 10, 1, 3, 0, -1, 0, 0, 2, 0),
  (197, 10, 1, 5, 0, -1, 0, 0, 2, 0),
  (198, 10, 1, 6, 0, -1, 0, 0, 2, 0),
  (199, 10, 2, 1, -1, -1, 0, 4, 2, 0),
  (200, 10, 2, 3, -1, -1, -1, 4, 2, 3),
  (201, 10, 2, 5, -1, -1, -1, 4, 2, 3),
  (202, 10, 2, 6, -1, -1, -1, 4, 2, 3),
  (203, 10, 2, 12, -1, -1, -1, 4, 2, 3),
  (204, 10, 2, 7, -1, -1, -1, 4, 2, 3),
  (205, 10, 2, 8, -1, -1, -1, 4, 2, 3),
  (206, 10, 2, 9, -1, 0, -1, 4, 0, 3),
  (207, 10, 2, 10, 0, 0, -1, 0, 0, 3),
  (208, 10, 2, 11, 0, 0, -1, 0, 0, 3),
  (209, 10, 3, 1, -1, 0, 0, 2, 0, 0),
  (210, 10, 3, 3, -1, 0, 0, 2, 0, 0),
  (211, 10, 3, 5, -1, 0, -1, 2, 0, 2),
  (212, 10, 3, 6, -1, 0, -1, 2, 0, 2),
  (213, 10, 3, 12, 0, 0, -1, 0, 0, 2),
  (214, 10, 3, 7, -1, 0, -1, 2, 0, 2),
  (215, 10, 3, 8, -1, 0, -1, 2, 0, 2),
  (216, 10, 3, 9, 0, 0, -1, 0, 0, 2),
  (217, 10, 3, 10, 0, 0, -1, 0, 0, 2),
  (218, 10, 3, 11, 0, 0, -1, 0, 0, 2);

-- Design constants and default deflection limits (edited by the settings dialog).
-- The static limits are absolute deflection limits in inches.
INSERT INTO Constants (Const_Name, Const_Value) VALUES
  ('BLC', 0.85), ('BSF', 1), ('C', 0.9), ('CURV', 1), ('DEFL', 180),
  ('FLAT', 1), ('FORM', 1), ('KCE', 0.418), ('KF', 1), ('TEMP', 1), ('VOL', 1), ('WSF', 1),
  ('PL', 435), ('COLDEFLSTATIC', 2), ('STUDDEFLSTATIC', 2), ('HDRDEFLSTATIC', 1),
  ('STUDDEFL', 180), ('HDRDEFL', 240), ('WALLWIDTH', 5.5);

-- Wind gust tables.  "ASCE": velocity-pressure exposure coefficient Kz for components
-- and cladding at ARH_Max, with Inc_Val the change per foot inside the range, so that
-- Gust - Inc_Val * (ARH_Max - h) interpolates linearly between the table heights.
-- "UBC": the 1997 UBC combined height, exposure and gust factor coefficient Ce.
INSERT INTO Gust_Values (BuildingCode, ExposureType, ARH_Min, ARH_Max, Gust, Inc_Val) VALUES
  ('ASCE', 'B', 0, 15, 0.7, 0),
  ('ASCE', 'B', 15, 20, 0.7, 0),
  ('ASCE', 'B', 20, 25, 0.7, 0),
  ('ASCE', 'B', 25, 30, 0.7, 0),
  ('ASCE', 'B', 30, 40, 0.76, 0.006),
  ('ASCE', 'B', 40, 50, 0.81, 0.005),
  ('ASCE', 'B', 50, 60, 0.85, 0.004),
  ('ASCE', 'C', 0, 15, 0.85, 0),
  ('ASCE', 'C', 15, 20, 0.9, 0.01),
  ('ASCE', 'C', 20, 25, 0.94, 0.008),
  ('ASCE', 'C', 25, 30, 0.98, 0.008),
  ('ASCE', 'C', 30, 40, 1.04, 0.006),
  ('ASCE', 'C', 40, 50, 1.09, 0.005),
  ('ASCE', 'C', 50, 60, 1.13, 0.004),
  ('ASCE', 'D', 0, 15, 1.03, 0),
  ('ASCE', 'D', 15, 20, 1.08, 0.01),
  ('ASCE', 'D', 20, 25, 1.12, 0.008),
  ('ASCE', 'D', 25, 30, 1.16, 0.008),
  ('ASCE', 'D', 30, 40, 1.22, 0.006),
  ('ASCE', 'D', 40, 50, 1.27, 0.005),
  ('ASCE', 'D', 50, 60, 1.31, 0.004);
INSERT INTO Gust_Values (BuildingCode, ExposureType, ARH_Min, ARH_Max, Gust, Inc_Val) VALUES
  ('UBC', 'B', 0, 15, 0.62, 0),
  ('UBC', 'B', 15, 20, 0.67, 0),
  ('UBC', 'B', 20, 25, 0.72, 0),
  ('UBC', 'B', 25, 30, 0.76, 0),
  ('UBC', 'B', 30, 40, 0.84, 0),
  ('UBC', 'B', 40, 60, 0.95, 0),
  ('UBC', 'B', 60, 80, 1.04, 0),
  ('UBC', 'B', 80, 100, 1.13, 0),
  ('UBC', 'B', 100, 120, 1.20, 0),
  ('UBC', 'C', 0, 15, 1.06, 0),
  ('UBC', 'C', 15, 20, 1.13, 0),
  ('UBC', 'C', 20, 25, 1.19, 0),
  ('UBC', 'C', 25, 30, 1.23, 0),
  ('UBC', 'C', 30, 40, 1.31, 0),
  ('UBC', 'C', 40, 60, 1.43, 0),
  ('UBC', 'C', 60, 80, 1.53, 0),
  ('UBC', 'C', 80, 100, 1.61, 0),
  ('UBC', 'C', 100, 120, 1.67, 0),
  ('UBC', 'D', 0, 15, 1.39, 0),
  ('UBC', 'D', 15, 20, 1.45, 0),
  ('UBC', 'D', 20, 25, 1.50, 0),
  ('UBC', 'D', 25, 30, 1.54, 0),
  ('UBC', 'D', 30, 40, 1.62, 0),
  ('UBC', 'D', 40, 60, 1.73, 0),
  ('UBC', 'D', 60, 80, 1.81, 0),
  ('UBC', 'D', 80, 100, 1.88, 0),
  ('UBC', 'D', 100, 120, 1.93, 0);

-- Tributary widths offered by the wind dialogs, in feet; studs are offered only the
-- stud spacings up to 24".
INSERT INTO Trib_Widths (TW_Desc, TW_Value, Stud_Use) VALUES
  ('12"', 1, -1),
  ('16"', 1.3333, -1),
  ('19.2"', 1.6, -1),
  ('24"', 2, -1),
  ('32"', 2.6667, 0),
  ('4''', 4, 0),
  ('6''', 6, 0),
  ('8''', 8, 0);

-- Nails for the end connection: capacity of one nail in pounds, toenailed (Value) and
-- driven into end grain (End_Grain).
INSERT INTO Nail_Sizes (Description, Value, End_Grain) VALUES
  ('8d Common', 75, 60),
  ('10d Common', 95, 76),
  ('12d Common', 100, 80),
  ('16d Common', 115, 92),
  ('20d Common', 145, 116);

-- Supplemental hardware: capacity of one piece in pounds, nailing and length in inches.
INSERT INTO Supplemental_HW (Manufacturer, Description, Value, Nailing, Length) VALUES
  ('Generic Hardware A', '3" framing angle', 340, '(6) 8d x 1 1/2" nails, 3 per leg', 3),
  ('Generic Hardware A', '4 1/2" stud-to-plate tie', 538, '(8) 10d x 1 1/2" nails, 4 per end', 4.5),
  ('Generic Hardware A', '5 1/2" stud-to-plate tie', 565, '(10) 10d x 1 1/2" nails, 5 per end', 5.5),
  ('Generic Hardware B', '7" twist strap', 717, '(12) 10d common nails, 6 per end', 7),
  ('Generic Hardware B', '9" twist strap', 902, '(14) 10d common nails, 7 per end', 9),
  ('Generic Hardware B', '5 1/2" framing angle', 480, '(8) 10d x 1 1/2" nails, 4 per leg', 5.5),
  ('Generic Hardware C', '7" strap tie', 640, '(10) 16d sinker nails, 5 per end', 7),
  ('Generic Hardware C', '9" heavy strap tie', 1015, '(16) 16d sinker nails, 8 per end', 9);

-- Standing notes of the report, printed in Order_Num order.  Placeholders: %member%,
-- %kce%, %kf%, %c%, %BuckLengthCoef% and %reviewed%.
INSERT INTO Notes (Note, Order_Num) VALUES
  ('-%member% design is based on KcE = %kce%, Kf = %kf% and c = %c%.', 1),
  ('-Design values are for dry service conditions and normal temperatures.', 3),
  ('-Buckle length coefficient for end fixity: %BuckLengthCoef%.', 2),
  ('-Members must be laterally braced at the intervals shown.  Bracing by others.', 4),
  ('-Supporting members and foundations are to be designed by others.%reviewed%', 5),
  ('-Sample data only: this analysis must be reviewed by a qualified design professional.', 6);

-- Code references printed for the chosen building code.
INSERT INTO Library (BuildingCode, LibraryInfo) VALUES
  ('IBC', '2006 INTERNATIONAL BUILDING CODE'),
  ('IBC', 'ASCE 7-05 MINIMUM DESIGN LOADS FOR BUILDINGS AND OTHER STRUCTURES'),
  ('IBC', '2005 NDS FOR WOOD CONSTRUCTION'),
  ('UBC', '1997 UNIFORM BUILDING CODE'),
  ('UBC', '1997 NDS FOR WOOD CONSTRUCTION'),
  ('BOCA', '1999 BOCA NATIONAL BUILDING CODE'),
  ('BOCA', 'ASCE 7-98 MINIMUM DESIGN LOADS FOR BUILDINGS AND OTHER STRUCTURES'),
  ('SBCCI', '1999 STANDARD BUILDING CODE'),
  ('SBCCI', 'ASCE 7-98 MINIMUM DESIGN LOADS FOR BUILDINGS AND OTHER STRUCTURES'),
  ('WISCONSIN', 'WISCONSIN UNIFORM DWELLING CODE, 20 PSF DESIGN WIND LOAD'),
  ('WISCONSIN', '2005 NDS FOR WOOD CONSTRUCTION');

-- Fastening of the plies of multi-ply members.
INSERT INTO Nailing_Reqs_Descriptions (Req_ID, Req_Desc) VALUES
  (1, '2 rows of 16d common nails at 12" o.c., staggered'),
  (2, '3 rows of 16d common nails at 12" o.c., staggered'),
  (3, '2 rows of 16d common nails at 12" o.c., staggered, nailed from each side'),
  (4, '3 rows of 16d common nails at 12" o.c., staggered, nailed from each side'),
  (5, '2 rows of 1/2" through bolts at 24" o.c., staggered'),
  (6, '1 row of 1/2" through bolts at 24" o.c., 2" from the top edge');

INSERT INTO Nailing_Reqs (Width_ID, Depth_ID, Ply, Req_Desc_ID) VALUES
  (1, 1, 2, 1),
  (1, 1, 3, 3),
  (1, 3, 2, 1),
  (1, 3, 3, 3),
  (1, 5, 2, 1),
  (1, 5, 3, 3),
  (1, 6, 2, 2),
  (1, 6, 3, 4),
  (1, 12, 2, 2),
  (1, 12, 3, 4),
  (1, 7, 2, 2),
  (1, 7, 3, 4),
  (1, 8, 2, 2),
  (1, 8, 3, 4),
  (1, 9, 2, 2),
  (1, 9, 3, 4),
  (1, 10, 2, 2),
  (1, 10, 3, 4),
  (1, 11, 2, 2),
  (1, 11, 3, 4),
  (2, 1, 2, 1),
  (2, 1, 3, 3),
  (2, 1, 4, 5),
  (2, 3, 2, 1),
  (2, 3, 3, 3),
  (2, 3, 4, 5),
  (2, 5, 2, 1),
  (2, 5, 3, 3),
  (2, 5, 4, 5),
  (2, 6, 2, 2),
  (2, 6, 3, 4),
  (2, 6, 4, 5),
  (2, 12, 2, 2),
  (2, 12, 3, 4),
  (2, 12, 4, 5),
  (2, 7, 2, 2),
  (2, 7, 3, 4),
  (2, 7, 4, 5),
  (2, 8, 2, 2),
  (2, 8, 3, 4),
  (2, 8, 4, 5),
  (2, 9, 2, 2),
  (2, 9, 3, 4),
  (2, 9, 4, 5),
  (2, 10, 2, 2),
  (2, 10, 3, 4),
  (2, 10, 4, 5),
  (2, 11, 2, 2),
  (2, 11, 3, 4),
  (2, 11, 4, 5),
  (3, 1, 2, 6),
  (3, 2, 2, 6),
  (3, 3, 2, 6),
  (3, 4, 2, 6),
  (3, 5, 2, 6),
  (3, 6, 2, 5),
  (3, 12, 2, 5),
  (3, 7, 2, 5),
  (3, 8, 2, 5),
  (3, 9, 2, 5),
  (3, 10, 2, 5),
  (3, 11, 2, 5);

-- Operator block of the report (a fictitious designer).
INSERT INTO User_Information (Contact, Company, Address, City, State, Zip, Phone, Fax, EMail) VALUES
  ('Pat Example', 'Example Framing Design', '100 Sample Street', 'Springfield', 'WI', '53700',
   '6085550123', '6085550199', 'designer@example.com');

-- Solution_List is filled by the solution search and starts empty.
