#pragma once
#include "dbase/rowbase/TableSupport.h" // moved down to the table framework, which every table library links
