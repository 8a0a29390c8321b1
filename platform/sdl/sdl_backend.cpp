// The SDL backend of the programs.
