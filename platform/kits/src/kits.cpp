// Kits of drawing helpers built on the framework classes.
