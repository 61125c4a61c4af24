// Placeholder until the validators land.
