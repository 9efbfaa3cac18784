// placeholder until the family store lands
