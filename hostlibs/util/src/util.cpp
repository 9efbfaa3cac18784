// placeholder until the utility library lands
