Shader "Clip/Mask" {
Properties {
_MainTex ("Base (RGB)", 2D)  = "white" {}
}
SubShader {
Tags {"Queue"="Transparent" "IgnoreProjector"="True" "RenderType"="Transparent"}
Pass {
Lighting Off ZWrite Off Cull Off
Blend Zero One
AlphaTest GEqual 0.01
Stencil { Ref 0 Comp always Pass replace }
SetTexture [_MainTex] { combine texture }
}
}
}
