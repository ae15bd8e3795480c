g01x10 y 20 ;abc
x 10
n10g1x-5.5z+2f100
(only a comment) tail
(comment; more) tail
  g0 x1 (move fast) keep
ng01x5
gx
G1X10:note
p1=(2+3)*x
m30
G01 X  10 Y	20 $ label
N10 G01 X10 ; ya está
