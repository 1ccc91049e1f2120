// gearlings-lint DIR: checks a content folder; exit status 1 on any error.
#include <iostream>

#include "app/lint/ContentLint.h"

int main(int argc, char** argv) { return gearlings::lint::RunLint(argc, argv, std::cout, std::cerr); }
